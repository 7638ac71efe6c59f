# tst_examples runs the README's walkthrough with the built tools.
add_dependencies(tst_examples tidewatch-decode tidewatch-sim tidewatch-predict)
