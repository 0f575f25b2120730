# The browser build played in headless Chromium (web/test/browser-test.cjs), counted with the
# other tests. PLIMBO_WEB_WWW is the folder `make web` writes, PLIMBO_WEB_NODE the folder with
# the test's node_modules; the Makefile sets both and builds them before the tests run.
# Without a browser build the test fails, saying so (make test builds it first).
if(PLIMBO_TESTS AND PLIMBO_WEB_WWW AND PLIMBO_WEB_NODE)
  find_program(NODE node REQUIRED)
  add_test(NAME web.browser
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/browser-test.cjs ${PLIMBO_WEB_WWW} ${CMAKE_BINARY_DIR}/web-shots)
  set_tests_properties(web.browser PROPERTIES
    ENVIRONMENT "NODE_PATH=${PLIMBO_WEB_NODE}/node_modules"
    TIMEOUT 600)
endif()
