/*
 * Reads the e-mail server settings from the Email section of the given settings file into an
 * EmailSettings, recording in its error field whatever is wrong as written. A file that fails to
 * load returns at once with only that error set. Otherwise server, sender, user and password are
 * copied as found, the port is checked against 1 to 65535, and the TLS key is mapped to a
 * TlsChoice. That choice and the port together fix the security, and the security gives the port
 * when none was written.
 */
#include "vorel/report/email_settings.h"

#include <optional>

#include "vorel/core/settings_file.h"
#include "vorel/core/text.h"

namespace vorel::report {

namespace {

// ByPort leaves the security to be decided from the port once the port is known.
enum class TlsChoice { ByPort, None, StartTls, Tls };

// The comparison is case-insensitive through text::lower. An empty value, which is what a missing
// key reads as, gives ByPort; anything outside the four lists gives nullopt.
std::optional<TlsChoice> tls_choice(const std::string& value) {
    const std::string v = text::lower(value);
    for (const char* w : {"", "yes", "true", "on"})
        if (v == w) return TlsChoice::ByPort;
    for (const char* w : {"0", "none", "no", "false", "off"})
        if (v == w) return TlsChoice::None;
    for (const char* w : {"1", "starttls"})
        if (v == w) return TlsChoice::StartTls;
    for (const char* w : {"2", "ssl", "tls"})
        if (v == w) return TlsChoice::Tls;
    return std::nullopt;
}

// The return after the switch covers a value outside the three enumerators.
int default_port(MailSecurity security) {
    switch (security) {
        case MailSecurity::None: return 25;
        case MailSecurity::StartTls: return 587;
        case MailSecurity::Tls: return 465;
    }
    return 587;
}

}  // namespace

EmailSettings read_email_settings(const settings::SettingsFile& file) {
    EmailSettings s;
    settings::Content content;
    std::error_code failed;
    // An absent file counts like an empty one: every key is missing, so the defaults below apply.
    switch (file.load(content, failed)) {
        case settings::Lookup::found:
        case settings::Lookup::absent: break;
        case settings::Lookup::failed:
            // No server settings are taken for the office's: the send fails naming the file.
            s.error = settings::failure_text(file.path(), failed) + ".";
            return s;
    }
    // A missing key and a key written empty both come back as an empty string here.
    const auto text_of = [&](std::string_view key) {
        return content.find(kEmailSection, key).value_or(std::string());
    };
    s.server = text_of("Server");
    s.sender = text_of("Sender");
    s.user = text_of("User");
    s.password = text_of("Password");
    // A port that is written is a port: a value that is no whole number from 1 to 65535 (a blank
    // one too) sends nothing, named, rather than the default port.
    long long port = 0;
    // Port is looked up with find rather than text_of, so a blank written port is refused instead
    // of taking the default.
    if (const std::optional<std::string> written = content.find(kEmailSection, "Port")) {
        const settings::FieldNumber n = settings::field_number(*written, settings::FieldValues::range(1, 65535), settings::key_place(kEmailSection, "Port"),
                                                               settings::shown_name(file.path()));
        // On a refusal port stays 0, so port_given is false and the default port is still filled
        // in alongside the error.
        if (n.value) port = *n.value;
        else s.error = n.refusal + ".";
    }
    const bool port_given = port > 0;
    const std::string tls = text_of("TLS");
    const std::optional<TlsChoice> choice = tls_choice(tls);
    // The TLS message is assigned over any port message, so when both are wrong only this one
    // remains in error.
    if (!choice) {
        s.error = "a chave TLS da seção Email do Vorel.ini contém \"" + text::to_utf8(tls) +
                  "\", que não é 0 (SMTP sem criptografia), 1 (STARTTLS), 2 (TLS desde o início) nem yes "
                  "(TLS conforme a porta).";
    }
    // An unknown value still falls back to ByPort, so security and port always get values even
    // when error is set.
    switch (choice.value_or(TlsChoice::ByPort)) {
        case TlsChoice::ByPort:
            // Port=465 with no TLS key gives Tls; Port=25 with no TLS key gives StartTls on 25; no
            // port at all gives StartTls.
            s.security = port_given && port == 465 ? MailSecurity::Tls : MailSecurity::StartTls;
            break;
        case TlsChoice::None: s.security = MailSecurity::None; break;
        case TlsChoice::StartTls: s.security = MailSecurity::StartTls; break;
        case TlsChoice::Tls: s.security = MailSecurity::Tls; break;
    }
    // With TLS=0 and no port, security is None and the port becomes 25; with no keys at all it
    // becomes 587.
    s.port = port_given ? static_cast<int>(port) : default_port(s.security);
    return s;
}

}  // namespace vorel::report
