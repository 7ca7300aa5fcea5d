#!/bin/sh
# Makes a station's workgroup file with the account of its settings file.
#   make-workgroup.sh BANK-TOOL SETTINGS-FILE WORKGROUP-FILE
# The password goes to the bank tool on standard input, never on a command line.
set -eu
tool=$1 settings=$2 out=$3
setting() {
  sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*//p" "$settings" | tr -d '\r' | sed 's/[[:space:]]*$//'
}
user=$(setting DefaultUser)
rm -f "$out"
"$tool" workgroup "$out"
setting DefaultPassword | "$tool" adduser "$out" "${user:-Fantom}"
