# Sourced by the scripts that make a Debian root (new_machine_trial.sh,
# piuparts.sh): mirror_from_apt_sources prints the first mirror that
# apt's sources on this machine use for $suite.

# The URIs of apt's first source for the suite, in either format of
# /etc/apt/sources.list*: one-line ("deb [options] URI suite ...") or
# deb822 (URIs: and Suites: fields of one paragraph).
mirror_from_apt_sources() {
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -r "$file" ] || continue
        case "$file" in
            *.sources)
                awk -v suite="$suite" '
                    /^[ \t]*$/ { if (uri != "" && found) { print uri; exit } uri = ""; found = 0; next }
                    tolower($1) == "uris:" { uri = $2 }
                    tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
                    END { if (uri != "" && found) print uri }' "$file" ;;
            *)
                sed 's/\[[^]]*\]//' "$file" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }' ;;
        esac
    done | head -n 1
}
