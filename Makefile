# Front end: `make run` opens the game, `make test` runs every test (both install what is missing).
.PHONY: run test sanitize build web web-test web-close web-smoke fuzz bench stage-report
# Seconds each fuzz target runs: `make fuzz SECONDS=60`.
SECONDS ?= 20
build:
	bash scripts/build.sh
run:
	bash scripts/run.sh $(ARGS)
test:
	bash scripts/test.sh
sanitize:
	PRESET=asan bash scripts/test.sh
fuzz:
	bash scripts/fuzz.sh $(SECONDS)
# The README's table of figures: a Release build in build-release/, its benchmarks and the window script.
bench:
	PRESET=release bash scripts/build.sh
	/usr/bin/python3 bench/figures.py --build build-release
# The stages, measured: every stage dealt 1,000 times and solved on all cores (a Release build in
# build-release/), then build/stage-report/stages.csv and stages.png.
stage-report:
	PRESET=release TARGETS=stage-report bash scripts/build.sh
	build-release/tools/stagereport/stage-report --stages assets/stageinfotxt/stagedata.txt --out build/stage-report
	/usr/bin/python3 tools/stagereport/plot_stages.py build/stage-report/stages.csv build/stage-report/stages.png
# The game in a browser: the page (build-web/game/page/) and its tests in headless Chromium.
web:
	bash scripts/web/build.sh
web-test:
	/usr/bin/python3 tests/web/page_test.py
# The page's close check alone (also part of web-test): the tab closed 50 ms after a move, fifty
# times, and no move lost.
web-close:
	/usr/bin/python3 tests/web/page_test.py --only close
# The browser toolchain (emscripten, the libraries from Debian's sources, headless Chromium).
web-smoke:
	/usr/bin/python3 tests/web/smoke.py
