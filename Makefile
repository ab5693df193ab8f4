# Front end: `make run` opens the game, `make test` runs every test (both install what is missing).
.PHONY: run test sanitize build web-smoke
build:
	bash scripts/build.sh
run:
	bash scripts/run.sh $(ARGS)
test:
	bash scripts/test.sh
sanitize:
	BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/test.sh -DVARNEL_SANITIZE=ON -DVARNEL_BENCH=OFF
# The browser toolchain (emscripten, the libraries from Debian's sources, headless Chromium).
web-smoke:
	/usr/bin/python3 tests/web/smoke.py
