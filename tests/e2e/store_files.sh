# Saving through the Win32 file system under Wine, in the Wine prefix of the group it ends.
mkdir -p "$work/store-files"
store_files_out=$(wine "$bin/store-files-check.exe" "$(winepath -w "$work/store-files")" 2>&1 |
                  tr -d '\r')
while IFS= read -r line; do
    case $line in
        "ok - "*) ok "saving under Wine: ${line#ok - }" ;;
        "not ok - "*) notok "saving under Wine: ${line#not ok - }" "see store-files-check" ;;
    esac
done <<<"$store_files_out"
grep -q '^ok - ' <<<"$store_files_out" || notok "saving under Wine" "$store_files_out"
