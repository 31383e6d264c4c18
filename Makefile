# The two commands a player or maintainer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: run test sanitize deps build bench tidy format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) $(if $(CI),-DPETGAME_WERROR=ON,) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/petgame $(ARGS)

test: build
	ctest --preset $(PRESET)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

bench: build
	@for b in build/$(PRESET)/bench_*; do echo "== $$b"; $$b; done

# clang-tidy over what changed (work tree and last commit).
tidy: build
	@bash scripts/tidy-changed.sh

# Formats every C++ file with the root .clang-format.
format:
	@git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format -i

clean:
	rm -rf build
