"""The parts of tools/bench.py: the runner and the table they share, the
goals and the ideal show they are judged by, and one module per program
measured."""
