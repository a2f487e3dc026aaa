/*
 * Builds mail messages and sends them by SMTP through libcurl, or hands them to xdg-email. On the
 * SMTP path, the registry settings give the server, the port and the mailbox; ComposerMessage then
 * turns the texts and files into one string in memory, which LireMessageCurl feeds to libcurl
 * piece by piece. Adresses splits the recipient list for both the headers and the session, so the
 * two name the same people. A failed libcurl session comes back as false with report lines. The
 * adapter class at the end plugs the xdg-email channel into the program's mail routine.
 */
#include "reports/U_KELMail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "data/remote/web/TWebPostService.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

constexpr size_t MaxFichiersMAPI = 32;

std::string CleParametresMail() { return CleRegistreGlobale() + "\\Messagerie"; }

// With Lignes, cuts the base64 into lines of 76 characters, the most MIME allows, and ends the
// last one with CRLF too: 100 bytes give 136 characters, so lines of 76 and 60. Headers ask for
// the uncut form, since a line break inside an encoded word would break it. Empty input gives an
// empty string either way.
std::string Base64Mail(const std::string& Octets, bool Lignes) {
  std::string b64 = CryptageAES::Base64_Encode(std::vector<uint8_t>(Octets.begin(), Octets.end()));
  if (!Lignes) return b64;
  std::string resultat;
  for (size_t i = 0; i < b64.size(); i += 76) resultat += b64.substr(i, 76) + "\r\n";
  return resultat;
}

// True for an empty text as well, so an empty subject goes out unencoded.
bool AsciiImprimable(const std::string& Texte) {
  return std::all_of(Texte.begin(), Texte.end(), [](char c) {
    const auto o = static_cast<unsigned char>(c);
    return o >= 0x20 && o < 0x7F;
  });
}

// A header value as encoded words when it holds anything but printable ASCII (accents, and the line breaks
// that would otherwise start a header of their own). Words cut between characters, 45 bytes at most.
std::string EnTeteEncode(const std::string& Texte) {
  if (AsciiImprimable(Texte)) return Texte;
  std::string resultat;
  size_t debut = 0;
  while (debut < Texte.size()) {
    // 45 bytes become 60 base64 characters, 72 with the 12 of the markers, which stays under the
    // 75 that an encoded word may have. When the byte at fin is a UTF-8 continuation byte
    // (10xxxxxx), the cut moves back to the first byte of that character.
    size_t fin = std::min(Texte.size(), debut + 45);
    while (fin < Texte.size() && fin > debut && (static_cast<unsigned char>(Texte[fin]) & 0xC0) == 0x80) --fin;
    // The space after the line break marks a continuation of the same header; readers drop it
    // between two encoded words, so the text joins up again.
    if (!resultat.empty()) resultat += "\r\n ";
    resultat += "=?UTF-8?B?" + Base64Mail(Texte.substr(debut, fin - debut), false) + "?=";
    debut = fin;
  }
  return resultat;
}

// A file name as a parameter value of RFC 2231 (every byte but letters, digits and a few marks escaped).
std::string ParametreEtendu(const std::string& Texte) {
  static const char* hexa = "0123456789ABCDEF";
  std::string resultat = "UTF-8''";
  for (const char c : Texte) {
    // Through unsigned char, because isalnum is undefined for negative values and the shift below
    // needs 0 to 255. "é a.pdf" comes out as UTF-8''%C3%A9%20a.pdf.
    const auto o = static_cast<unsigned char>(c);
    if (std::isalnum(o) || c == '.' || c == '-' || c == '_') {
      resultat += c;
    } else {
      resultat += '%';
      resultat += hexa[o >> 4];
      resultat += hexa[o & 0x0F];
    }
  }
  return resultat;
}

// Control characters out of an address: it goes into the session's commands and the headers.
std::string AdresseNette(const std::string& Adresse) {
  // Angle brackets go too, because the session code puts its own pair around the result.
  std::string resultat;
  for (const char c : Adresse)
    if (static_cast<unsigned char>(c) >= 0x20 && c != '<' && c != '>') resultat += c;
  return resultat;
}

// The time is taken in UTC, which is what makes the fixed +0000 true. Day and month names come
// from these tables rather than from strftime, so the process locale cannot translate them; their
// order follows tm_wday (0 is Sunday) and tm_mon (0 is January).
std::string DateMail() {
  static const char* jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%s, %02d %s %04d %02d:%02d:%02d +0000", jours[tm.tm_wday], tm.tm_mday,
                mois[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return tampon;
}

std::string LireOctets(const std::string& Fichier) {
  // Binary mode, so that attachments keep their bytes unchanged.
  std::ifstream flux(Fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

std::string NomPieceJointe(const std::string& Chemin) {
  // Both kinds of separator count: "a/b\c.pdf" gives "c.pdf". A path without one is returned
  // whole.
  const size_t pos = Chemin.find_last_of("/\\");
  return pos == std::string::npos ? Chemin : Chemin.substr(pos + 1);
}

std::string LimiteMessage() {
  static const char* alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
  uint8_t octets[16];
  // "=" followed by "_" cannot occur in base64 text, and every part body is base64, so the
  // boundary cannot turn up inside a part whatever characters follow.
  std::string limite = "=_KEL_";
  std::ifstream alea("/dev/urandom", std::ios::binary);
  alea.read(reinterpret_cast<char*>(octets), sizeof octets);
  for (const uint8_t o : octets) limite += alphabet[o % 36];
  return limite;
}

struct TLectureMessage {
  const std::string* Texte;
  size_t Position = 0;
};

// Read callback of the session: copies at most Taille * Nombre bytes and moves Position forward.
// Once the whole text is read, n is 0, which tells libcurl that the message is finished.
size_t LireMessageCurl(char* Tampon, size_t Taille, size_t Nombre, void* Contexte) {
  auto* lecture = static_cast<TLectureMessage*>(Contexte);
  const size_t n = std::min(Taille * Nombre, lecture->Texte->size() - lecture->Position);
  std::memcpy(Tampon, lecture->Texte->data() + lecture->Position, n);
  lecture->Position += n;
  return n;
}

// Owns the session and its recipient list, so that both are released on each way out of
// EnvoyerSMTP. libcurl does not copy the list given to CURLOPT_MAIL_RCPT: it has to live until the
// transfer is over.
struct TCurlMail {
  CURL* Easy = nullptr;
  curl_slist* Destinataires = nullptr;
  ~TCurlMail() {
    if (Destinataires) curl_slist_free_all(Destinataires);
    if (Easy) curl_easy_cleanup(Easy);
  }
};

void InitialiserCurlMail() {
  // curl_global_init runs once here, even if several threads send their first mail together.
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TParametresSMTP TKELMail::LireParametresSMTP() {
  TParametresSMTP p;
  const std::string cle = CleParametresMail();
  p.Serveur = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "SMTPServeur"));
  const std::string port = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "SMTPPort"));
  int valeur = 0;
  // A port outside 1 to 65535, or not a number, leaves the default of TParametresSMTP: "70000"
  // still gives 587.
  if (TryStrToInt(port, valeur) && valeur > 0 && valeur < 65536) p.Port = valeur;
  p.Expediteur = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "SMTPExpediteur"));
  const std::string chiffre = KELRegistre::Lire(HKEY_CURRENT_USER, cle, "SMTPMotDePasse");
  if (!chiffre.empty()) {
    // Lives to the end of this block, so the trace is suspended just while the password is
    // deciphered.
    KELLog::TTraceSuspendue silence;
    p.MotDePasse = CryptageAES::Decrypter(PhraseConfiguration(), chiffre);
  }
  return p;
}

void TKELMail::EnregistrerParametresSMTP(const TParametresSMTP& Parametres) {
  const std::string cle = CleParametresMail();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "SMTPServeur", Parametres.Serveur);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "SMTPPort", std::to_string(Parametres.Port));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "SMTPExpediteur", Parametres.Expediteur);
  // Declared after the three plain settings, so that it covers the writing of the password alone.
  KELLog::TTraceSuspendue silence;
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "SMTPMotDePasse",
                      CryptageAES::Encrypter(PhraseConfiguration(), Parametres.MotDePasse));
}

TStringList TKELMail::Adresses(const std::string& Liste) {
  TStringList resultat;
  std::string reste = Liste;
  while (!reste.empty()) {
    // ExtraireEltSyntaxical takes the element off the front of reste, which is what ends the loop.
    // "a ; ;b" gives "a" and "b".
    const std::string adresse = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (!adresse.empty()) resultat.push_back(adresse);
  }
  return resultat;
}

std::string TKELMail::ComposerMessage(const std::string& Expediteur, const std::string& Destinataire,
                                      const std::string& Sujet, const std::string& Texte, const TStringList* Fichiers,
                                      bool estBodyHtml, const std::string& Limite) {
  std::string destinataires;
  for (const std::string& a : Adresses(Destinataire)) destinataires += (destinataires.empty() ? "" : ", ") + AdresseNette(a);
  std::string m;
  m += "From: " + AdresseNette(Expediteur) + "\r\n";
  m += "To: " + destinataires + "\r\n";
  m += "Subject: " + EnTeteEncode(Sujet) + "\r\n";
  m += "Date: " + DateMail() + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  const std::string typeTexte = estBodyHtml ? "text/html" : "text/plain";
  // Starts with its own headers and ends with CRLF, so it serves twice: as the end of the main
  // headers with the body when there is no file, or as the first part of a multipart message.
  const std::string partieTexte = "Content-Type: " + typeTexte +
                                  "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                  Base64Mail(Texte, true);
  // Filtered before any header is chosen: if none of the files exists, the message stays a single
  // part.
  std::vector<std::string> pieces;
  if (Fichiers)
    for (const std::string& f : *Fichiers)
      if (!f.empty() && KELFichier::Existe(f)) pieces.push_back(f);
  if (pieces.empty()) return m + partieTexte;
  // The quotes are required, because the boundary contains "=". The blank line ends the main
  // headers.
  m += "Content-Type: multipart/mixed; boundary=\"" + Limite + "\"\r\n\r\n";
  m += "--" + Limite + "\r\n" + partieTexte;
  for (const std::string& f : pieces) {
    const std::string nom = NomPieceJointe(f);
    m += "--" + Limite + "\r\n";
    m += "Content-Type: application/octet-stream; name=\"" + EnTeteEncode(nom) + "\"\r\n";
    m += "Content-Disposition: attachment; filename*=" + ParametreEtendu(nom) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += Base64Mail(LireOctets(f), true);
  }
  // The two dashes after the boundary mark the end of the last part.
  m += "--" + Limite + "--\r\n";
  return m;
}

bool TKELMail::EnvoyerSMTP(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                           const TStringList* Fichiers, bool estBodyHtml, std::string* Erreur) {
  // Only the mailbox and its password are passed on; the other overload reads the settings again
  // for the server and the port.
  const TParametresSMTP p = LireParametresSMTP();
  return EnvoyerSMTP(Destinataire, Sujet, Texte, Fichiers, p.Expediteur, p.MotDePasse, estBodyHtml, Erreur);
}

bool TKELMail::EnvoyerSMTP(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                           const TStringList* Fichiers, const std::string& Expediteur, const std::string& Mdp,
                           bool estBodyHtml, std::string* Erreur) {
  InitialiserCurlMail();
  const TParametresSMTP p = LireParametresSMTP();
  // Doubles as the state of the sending: each step runs only while it is still empty, and the
  // first failure leads to the report at the end.
  std::string erreur;
  if (p.Serveur.empty()) erreur = "Aucun serveur SMTP n'est configuré.";
  TCurlMail curl;
  // TLectureMessage keeps a pointer to this string, so it must outlive curl_easy_perform.
  const std::string message =
      ComposerMessage(Expediteur, Destinataire, Sujet, Texte, Fichiers, estBodyHtml, LimiteMessage());
  if (erreur.empty()) {
    curl.Easy = curl_easy_init();
    if (!curl.Easy) erreur = "Impossible de créer la session SMTP.";
  }
  if (erreur.empty()) {
    CURL* e = curl.Easy;
    char tampon[CURL_ERROR_SIZE] = {0};
    const std::string url = "smtp://" + p.Serveur + ":" + std::to_string(p.Port);
    const std::string de = "<" + AdresseNette(Expediteur) + ">";
    // One RCPT per address, split as for the "To" header. curl_slist_append copies the text, so
    // the temporary may go.
    for (const std::string& a : Adresses(Destinataire))
      curl.Destinataires = curl_slist_append(curl.Destinataires, ("<" + AdresseNette(a) + ">").c_str());
    TLectureMessage lecture{&message};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tampon);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Signals left on: libcurl then ignores the SIGPIPE of a server that hangs up mid-session.
    // STARTTLS or nothing: a server that does not offer it is a failure, never a session in clear.
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate carry the server's name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string ca = TWebPostService::FichierCAParDefaut();
    // With no bundle given, libcurl keeps its own default.
    if (!ca.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
    // The sender's address is also the login name.
    curl_easy_setopt(e, CURLOPT_USERNAME, Expediteur.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, Mdp.c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, de.c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, curl.Destinataires);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &LireMessageCurl);
    curl_easy_setopt(e, CURLOPT_READDATA, &lecture);
    // Upload mode is what makes libcurl send a message, which it pulls through the read callback.
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
    // In seconds, for the whole session including the connection; large attachments have to fit
    // within it.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 300L);
    const CURLcode code = curl_easy_perform(e);
    // The buffer holds the more precise text, but libcurl may leave it empty; the general text of
    // the code then stands in.
    if (code != CURLE_OK) erreur = tampon[0] ? std::string(tampon) : std::string(curl_easy_strerror(code));
  }
  if (erreur.empty()) return true;
  KELLog::Signaler("EnvoyerMailSMTP : Exception sur connexion au serveur SMTP.");
  KELLog::Signaler(erreur);
  if (Erreur) *Erreur = erreur;
  return false;
}

bool TKELMail::EnvoyerMAPI(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                           const TStringList* Fichiers) {
  if (!KELModal::OperateurPresent()) {
    KELLog::Signaler("EnvoyerMAPI : pas d'opérateur pour composer le message \"" + Sujet + "\", il n'est pas envoyé.");
    return false;
  }
  // Each value is an argument of its own, so spaces and quotes in the subject or the text need no
  // escaping. The addresses come last, as xdg-email expects them after its options.
  std::vector<std::string> arguments{"xdg-email", "--utf8", "--subject", Sujet, "--body", Texte};
  if (Fichiers)
    for (size_t i = 0; i < Fichiers->size() && i < MaxFichiersMAPI; ++i) {
      arguments.push_back("--attach");
      arguments.push_back((*Fichiers)[i]);
    }
  for (const std::string& a : Adresses(Destinataire)) arguments.push_back(a);
  try {
    // An exit code of 0 is the success; an exception from the launch becomes a report line and
    // false, so callers have a single failure to handle.
    return KELExecuter::ExecDOS(arguments, false) == 0;
  } catch (const std::exception& e) {
    KELLog::Signaler(std::string("EnvoyerMAPI : ") + e.what());
    return false;
  }
}

bool TKELMail::EnvoyerMAPI(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                           const std::string& Fichier) {
  // No file gives an empty list rather than a list with an empty name, which would add an --attach
  // without a file.
  const TStringList fichiers = Fichier.empty() ? TStringList() : TStringList{Fichier};
  return EnvoyerMAPI(Destinataire, Sujet, Texte, &fichiers);
}

bool TKELMail::EnvoyerEmailOutlook(const std::string& Destinataire, const std::string&, const std::string&,
                                   const TStringList*, bool) {
  // Both ways answer false; the check is called for the message it may show, as its second
  // argument asks.
  if (!VerifierEmailValide(Destinataire, true)) return false;
  return false;
}

bool TKELMail::EnvoyerEmailOutlook(const std::string& Destinataire, const std::string& Sujet, const std::string& Texte,
                                   const std::string& Fichier, bool SansFenetre) {
  const TStringList fichiers = Fichier.empty() ? TStringList() : TStringList{Fichier};
  return EnvoyerEmailOutlook(Destinataire, Sujet, Texte, &fichiers, SansFenetre);
}

bool TKELMail::VerifierEmailValide(const std::string& Email, bool AfficherMsgDefaut) {
  // The kel:: prefix is needed: without it the name would find this method itself and call it
  // without end.
  return kel::VerifierEmailValide(Email, AfficherMsgDefaut);
}

namespace {
// Adapter from the IMessagerie interface to TKELMail. The suite's client is reported as
// unavailable, which leaves the desktop client as the one channel that can succeed.
class TMessagerieKELMail : public IMessagerie {
public:
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                              const std::vector<std::string>& Fichiers) override {
    return TKELMail::EnvoyerMAPI(Adresse, Sujet, Corps, &Fichiers);
  }
};
}  // namespace

void InstallerMessagerieKELMail() { DefinirMessagerie(std::make_shared<TMessagerieKELMail>()); }

}  // namespace kel
