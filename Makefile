# Developer shortcuts; the scripts under dev/ do the work.
.PHONY: test test-quick check bench
test:
	bash dev/test.sh
test-quick:
	bash dev/test.sh --quick
check:
	bash dev/check.sh
bench:
	bash dev/bench.sh
