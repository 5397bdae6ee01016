# The hand-offs between threads under load: the download workers against a server on
# 127.0.0.1, and the queue of work for the game thread. `./check` also runs this program
# under the tsan preset, picked by its label.
set_tests_properties(${name} PROPERTIES LABELS tsan)
