#!/usr/bin/env bash
# A desktop's screen saver running the hack of the installed package: these
# hosts run only savers installed in the folders they know.
#   test_installed_host.sh BUILD_DIR HOST_TEST
set -euo pipefail
source "$(dirname "$0")/package.sh"
package_build "$1"
package_install
"$2"
