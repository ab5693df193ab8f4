# Front end: `make run` opens the game, `make test` runs every test (both install what is missing).
.PHONY: run test sanitize build web web-test web-smoke
build:
	bash scripts/build.sh
run:
	bash scripts/run.sh $(ARGS)
test:
	bash scripts/test.sh
sanitize:
	BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/test.sh -DVARNEL_SANITIZE=ON -DVARNEL_BENCH=OFF
# The game in a browser: the page (build-web/game/page/) and its tests in headless Chromium.
web:
	bash scripts/web/build.sh
web-test:
	/usr/bin/python3 tests/web/page_test.py
# The browser toolchain (emscripten, the libraries from Debian's sources, headless Chromium).
web-smoke:
	/usr/bin/python3 tests/web/smoke.py
