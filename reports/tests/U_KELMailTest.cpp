// The mail sender against a submission server of the test process (STARTTLS, AUTH, the tests' CA), and the
// desktop mail client through a fake xdg-email that records its arguments.
#include "reports/U_KELMail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"
#include "dossier/context/NomsProgrammes.h"
#include "reports/tests/ServeurSMTPTest.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF pairs and attachment bytes come back unchanged. A missing file
// gives an empty string and no error, so a check that some text is absent also passes when the
// file does not exist.
std::string LireMail(const fs::path& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string B64(const std::string& Texte) {
  const std::vector<uint8_t> o = CryptageAES::Base64_Decode(Texte);
  return std::string(o.begin(), o.end());
}

// The decoded value of a header made of encoded words (or plain).
std::string EnTete(const std::string& Message, const std::string& Nom) {
  // The CR LF in front anchors the name to the start of a line, so the same word inside another
  // header does not match. It also means that a header on the very first line of the message is
  // not found. The "<absent>" result keeps a missing header apart from an empty one.
  const size_t debut = Message.find("\r\n" + Nom + ": ");
  if (debut == std::string::npos) return "<absent>";
  size_t fin = debut + 2;
  std::string brut;
  for (;;) {
    const size_t eol = Message.find("\r\n", fin);
    brut += Message.substr(fin, eol - fin);
    fin = eol + 2;
    // A line that begins with a space continues the same header, so the loop gathers folded lines
    // until one begins with something else.
    if (Message[fin] != ' ') break;
  }
  brut = brut.substr(Nom.size() + 2);
  std::string texte;
  size_t p = 0;
  // Each pass decodes one encoded word and erases everything up to its end. The 10 is the length
  // of the opening marker, and the search for "?=" starts after it. The folding space between two
  // words goes with the next erase, so their texts join without a gap.
  while ((p = brut.find("=?UTF-8?B?")) != std::string::npos) {
    const size_t f = brut.find("?=", p + 10);
    texte += B64(brut.substr(p + 10, f - p - 10));
    brut.erase(0, f + 2);
  }
  // No encoded word was found, so the header is plain and is returned as it stands, as with
  // "Sujet".
  return texte.empty() ? brut : texte;
}

struct TPartie {
  std::string EnTetes, Corps;
};

// The parts of a multipart message, bodies decoded from base64.
std::vector<TPartie> Parties(const std::string& Message) {
  std::vector<TPartie> parties;
  const size_t b = Message.find("boundary=\"");
  if (b == std::string::npos) return parties;
  // In the body a delimiter is the declared boundary preceded by two dashes. The 10 skips the text
  // up to and including the opening quote.
  const std::string limite = "--" + Message.substr(b + 10, Message.find('"', b + 10) - b - 10);
  size_t p = Message.find(limite + "\r\n");
  while (p != std::string::npos) {
    const size_t debut = p + limite.size() + 2;
    const size_t suivante = Message.find(limite, debut);
    const std::string bloc = Message.substr(debut, suivante - debut);
    const size_t vide = bloc.find("\r\n\r\n");
    parties.push_back({bloc.substr(0, vide), B64(bloc.substr(vide + 4))});
    // The closing delimiter is the same text followed by two more dashes, and it ends the loop.
    // Any other delimiter starts the next part. The message must therefore carry its closing
    // delimiter.
    p = Message.compare(suivante, limite.size() + 2, limite + "--") == 0 ? std::string::npos : suivante;
  }
  return parties;
}

// Reports that an operator is present and answers 1 to any modal form without showing it. Tests
// that expect the desktop client to start must install it first; without it EnvoyerMAPI returns
// false.
class ExecuteurAvecOperateur : public IExecuteurModal {
public:
  int Executer(IFormeModale&) override { return 1; }
  bool AvecOperateur() const override { return true; }
};

class Mail : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files. The
    // directory is emptied first, in case an earlier process with the same id left something
    // there.
    FRacine = fs::temp_directory_path() / ("kel_mail_" + std::to_string(::getpid()));
    fs::remove_all(FRacine);
    fs::create_directories(FRacine / "config");
    fs::create_directories(FRacine / "bin");
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
    ::setenv("PATH", ((FRacine / "bin").string() + ":" + FPathAvant).c_str(), 1);
    ASSERT_TRUE(KELLog::CreerFichierLog(FRacine.string(), "rapport.rpt"));
    // The test server's certificate is issued by the tests' own CA, which the client has to know
    // before STARTTLS can succeed.
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
  }
  // The log, the CA file, the modal executor and the mail routine are shared by the whole process,
  // so each is put back here or the next test would inherit it. The log is closed before its
  // directory is removed.
  void TearDown() override {
    KELLog::Finaliser();
    TWebPostService::DefinirFichierCAParDefaut("");
    KELModal::DefinirExecuteur(nullptr);
    DefinirMessagerie(nullptr);
    fs::remove_all(FRacine);
  }
  // Saves the account that the test servers accept. The short form of EnvoyerSMTP takes no
  // account, so tests call this before sending.
  void Configurer(int Port, const std::string& Serveur = "localhost") {
    TKELMail::EnregistrerParametresSMTP({Serveur, Port, "support@kel.test", "Mdp7ecret2024"});
  }
  // The report file is written in the ANSI code page.
  std::string Rapport() { return pagescode::DepuisANSI(LireMail(FRacine / "rapport.rpt")); }
  fs::path Fichier(const std::string& Nom, const std::string& Contenu) {
    std::ofstream(FRacine / Nom, std::ios::binary) << Contenu;
    return FRacine / Nom;
  }
  // A fake desktop mail client: its arguments one a line, then its exit code.
  void FauxXdgEmail(int Code) {
    // The script's redirection overwrites xdg.txt on every run, so the file holds the arguments of
    // the last call only. If the file does not exist, the client was never started. The execute
    // permission set below lets the script be launched through PATH.
    const fs::path script = FRacine / "bin" / "xdg-email";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (FRacine / "xdg.txt").string()
                          << "'\nexit " << Code << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  TEnvironnementGarde FEnvironnement{"XDG_CONFIG_HOME", "PATH"};
  // Read while the fixture is being built, before SetUp puts its own bin directory in front. The
  // fallback is needed because a std::string cannot be built from the null pointer getenv returns
  // for an unset variable.
  std::string FPathAvant = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  fs::path FRacine;
};

TEST_F(Mail, LesParametresGardentLeMotDePasseChiffre) {
  // Nothing has been saved yet in the fresh configuration directory, so these are the defaults:
  // port 587 and no server.
  EXPECT_EQ(TKELMail::LireParametresSMTP().Port, 587);
  EXPECT_TRUE(TKELMail::LireParametresSMTP().Serveur.empty());
  Configurer(2525, "smtp.exemple.test");
  const TParametresSMTP p = TKELMail::LireParametresSMTP();
  EXPECT_EQ(p.Serveur, "smtp.exemple.test");
  EXPECT_EQ(p.Port, 2525);
  EXPECT_EQ(p.Expediteur, "support@kel.test");
  EXPECT_EQ(p.MotDePasse, "Mdp7ecret2024");
  const std::string registre = LireMail(FRacine / "config" / "velta-romis" / "registre.ini");
  // Finding the key proves that the file was read. Without this check, the next one would also
  // pass on an empty string.
  EXPECT_NE(registre.find("SMTPMotDePasse"), std::string::npos);
  EXPECT_EQ(registre.find("Mdp7ecret2024"), std::string::npos);
}

TEST_F(Mail, SMTPEnvoieAuxAdressesNonVidesAvecLesPiecesExistantes) {
  test::TServeurSMTPTest serveur("support@kel.test", "Mdp7ecret2024");
  Configurer(serveur.Port());
  std::string octets;
  // 7 and 256 have no common factor, so i * 7 % 256 goes through all 256 byte values, zero
  // included, before it repeats. 3000 bytes cover the cycle more than eleven times.
  for (int i = 0; i < 3000; ++i) octets += static_cast<char>(i * 7 % 256);
  octets += "\r\n.\r\n";  // the end-of-data sequence inside an attachment
  const fs::path piece = Fichier("Relevé n°1.pdf", octets);
  // The second path is never created: it must be left out without making the send fail.
  const TStringList fichiers{piece.string(), (FRacine / "absent.pdf").string()};
  // The recipient list has a blank entry between two semicolons, and the body has a line holding a
  // single dot, which would end the SMTP data if sent as it is.
  ASSERT_TRUE(TKELMail::EnvoyerSMTP("a@x.fr; ; b.c@y.com", "Édition de décembre", "Bonjour,\r\n.\r\nFin", &fichiers,
                                    false));
  const auto messages = serveur.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const test::TMessageSMTP& m = messages[0];
  EXPECT_EQ(m.Utilisateur, "support@kel.test");
  EXPECT_EQ(m.De, "support@kel.test");
  // These are the envelope recipients: the blank entry is gone and the spaces around the addresses
  // are trimmed.
  EXPECT_EQ(m.Pour, (std::vector<std::string>{"a@x.fr", "b.c@y.com"}));
  EXPECT_EQ(EnTete(m.Donnees, "Subject"), "Édition de décembre");
  EXPECT_EQ(EnTete(m.Donnees, "To"), "a@x.fr, b.c@y.com");
  const auto parties = Parties(m.Donnees);
  ASSERT_EQ(parties.size(), 2u);  // the text and the one file that exists
  EXPECT_NE(parties[0].EnTetes.find("text/plain; charset=UTF-8"), std::string::npos);
  EXPECT_EQ(parties[0].Corps, "Bonjour,\r\n.\r\nFin");
  // The name travels as percent-encoded UTF-8: é is C3 A9, the space is 20 and ° is C2 B0, so
  // "%C2%B01" reads as ° followed by the digit 1.
  EXPECT_NE(parties[1].EnTetes.find("filename*=UTF-8''Relev%C3%A9%20n%C2%B01.pdf"), std::string::npos)
      << parties[1].EnTetes;
  EXPECT_EQ(parties[1].Corps, octets);
  // STARTTLS came first: nothing but the greeting and the switch travelled in clear.
  EXPECT_EQ(serveur.CommandesEnClair().size(), 2u);
  EXPECT_EQ(Rapport().find("Mdp7ecret2024"), std::string::npos);
}

TEST_F(Mail, SMTPCorpsHTMLSeulementQuandDemande) {
  test::TServeurSMTPTest serveur("support@kel.test", "Mdp7ecret2024");
  Configurer(serveur.Port());
  const std::string html = "<p>Bonjour</p>";
  ASSERT_TRUE(TKELMail::EnvoyerSMTP("a@x.fr", "Sujet", html, nullptr, true));
  // Same body, with only the last argument changed: the tags in the text must not be enough to
  // make the message HTML.
  ASSERT_TRUE(TKELMail::EnvoyerSMTP("a@x.fr", "Sujet", html, nullptr, false));
  const auto messages = serveur.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].Donnees.find("Content-Type: text/html; charset=UTF-8"), std::string::npos);
  EXPECT_NE(messages[1].Donnees.find("Content-Type: text/plain; charset=UTF-8"), std::string::npos);
  EXPECT_EQ(EnTete(messages[1].Donnees, "Subject"), "Sujet");
}

TEST_F(Mail, SMTPEchecsRapportesEtFaux) {
  // Each row spoils one thing only: the port, the password, the certificate's name, STARTTLS or
  // the host. A failure can then be put down to that cause.
  struct Cas {
    const char* Nom;
    test::TServeurSMTPTest::TCertificat Certificat;
    bool StartTLS;
    const char* Mdp;
    const char* Hote;
  };
  const Cas cas[] = {
      {"connexion refusée", test::TServeurSMTPTest::TCertificat::Localhost, true, "Mdp7ecret2024", "localhost"},
      {"mauvais mot de passe", test::TServeurSMTPTest::TCertificat::Localhost, true, "Faux", "localhost"},
      {"nom d'hôte étranger au certificat", test::TServeurSMTPTest::TCertificat::AutreNom, true, "Mdp7ecret2024",
       "localhost"},
      {"serveur sans STARTTLS", test::TServeurSMTPTest::TCertificat::Localhost, false, "Mdp7ecret2024", "localhost"},
      {"aucun serveur configuré", test::TServeurSMTPTest::TCertificat::Localhost, true, "Mdp7ecret2024", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    test::TServeurSMTPTest serveur("support@kel.test", "Mdp7ecret2024", c.Certificat, c.StartTLS);
    // The refused connection is recognised by the row's name, so changing that text in the table
    // means changing it here too. The server still runs in this case, but the settings point to a
    // closed port.
    const bool refus = std::string(c.Nom) == "connexion refusée";
    Configurer(refus ? test::PortFerme() : serveur.Port(), c.Hote);
    // The report is reopened for each case because the search below takes the first matching line,
    // which must not be one from an earlier case.
    KELLog::Finaliser();
    ASSERT_TRUE(KELLog::CreerFichierLog(FRacine.string(), "rapport.rpt"));
    std::string erreur;
    // This form takes the sender and password from the caller, while the host and port still come
    // from the settings saved above.
    EXPECT_FALSE(TKELMail::EnvoyerSMTP("a@x.fr", "Sujet", "Texte", nullptr, "support@kel.test", c.Mdp, false, &erreur));
    EXPECT_TRUE(serveur.Messages().empty());
    const std::string rapport = Rapport();
    const size_t ligne = rapport.find("EnvoyerMailSMTP : Exception sur connexion au serveur SMTP.");
    ASSERT_NE(ligne, std::string::npos) << rapport;
    // The error's own message on the next line, and given back to the caller.
    EXPECT_GT(rapport.size(), rapport.find('\n', ligne) + 20) << rapport;
    EXPECT_GT(erreur.size(), 10U);
    // The search starts at the heading line, so the text given back to the caller must appear
    // after it in the report.
    EXPECT_NE(rapport.find(erreur, ligne), std::string::npos) << erreur;
    EXPECT_EQ(rapport.find(c.Mdp), std::string::npos);
    // rfind with position 0 tests the start of the command only. No case may send credentials
    // before encryption, above all the server without STARTTLS.
    for (const std::string& commande : serveur.CommandesEnClair()) EXPECT_NE(commande.rfind("AUTH", 0), 0u);
  }
}

TEST_F(Mail, MAPIPasseLesTrenteDeuxPremiersFichiersAXdgEmail) {
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurAvecOperateur>());
  FauxXdgEmail(0);
  TStringList fichiers;
  // One file more than the limit of 32. The files are never created, so this send passes their
  // paths on without requiring them to exist.
  for (int i = 1; i <= 33; ++i) fichiers.push_back((FRacine / ("f" + std::to_string(i) + ".pdf")).string());
  ASSERT_TRUE(TKELMail::EnvoyerMAPI("a@x.fr; ;b@y.fr", "Sujet; rm -rf", "Texte", &fichiers));
  std::vector<std::string> args;
  std::istringstream lignes(LireMail(FRacine / "xdg.txt"));
  for (std::string l; std::getline(lignes, l);) args.push_back(l);
  const auto attaches = std::count(args.begin(), args.end(), "--attach");
  EXPECT_EQ(attaches, 32);
  // Index 31 is the 32nd file, the last one kept; index 32 is the 33rd, the first one dropped.
  EXPECT_NE(std::find(args.begin(), args.end(), fichiers[31]), args.end());
  EXPECT_EQ(std::find(args.begin(), args.end(), fichiers[32]), args.end());
  // The subject arrives as one whole argument, so no shell has split it at the semicolon.
  EXPECT_NE(std::find(args.begin(), args.end(), "Sujet; rm -rf"), args.end());
  // The recipients come last, after the options, one argument for each address that is not blank.
  EXPECT_EQ(std::vector<std::string>(args.end() - 2, args.end()), (std::vector<std::string>{"a@x.fr", "b@y.fr"}));

  // An empty file name means no attachment, not an attachment with an empty path.
  ASSERT_TRUE(TKELMail::EnvoyerMAPI("a@x.fr", "Sujet", "Texte", std::string()));
  const std::string un = LireMail(FRacine / "xdg.txt");
  EXPECT_EQ(un.find("--attach"), std::string::npos);

  // A client that ends with a non-zero code makes the send fail, even though it was started.
  FauxXdgEmail(1);
  EXPECT_FALSE(TKELMail::EnvoyerMAPI("a@x.fr", "Sujet", "Texte", std::string()));
}

TEST_F(Mail, LaRoutineDeMessagerieDuProgrammePasseParLeClientDuBureau) {
  InstallerMessagerieKELMail();
  FauxXdgEmail(0);
  EXPECT_FALSE(EnvoyerEmail("a@x.fr", "Sujet", "Texte", false, std::string()));  // nobody to compose it
  // Must be checked before the executor is installed, since the successful send below creates this
  // file.
  EXPECT_FALSE(fs::exists(FRacine / "xdg.txt"));
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurAvecOperateur>());
  const fs::path piece = Fichier("etat.pdf", "%PDF");
  EXPECT_TRUE(EnvoyerEmail("a@x.fr", "Sujet", "Texte", true, piece.string()));
  // The option and the path are two consecutive arguments, hence two lines in the record.
  EXPECT_NE(LireMail(FRacine / "xdg.txt").find("--attach\n" + piece.string() + "\n"), std::string::npos);
  EXPECT_FALSE(EnvoyerEmail("pas une adresse", "Sujet", "Texte", true, piece.string()));
}

// No executor is installed here. The fake client would answer with success, so the refusal comes
// from the missing operator and leaves a line in the report.
TEST_F(Mail, SansOperateurNiMAPINiOutlook) {
  FauxXdgEmail(0);
  EXPECT_FALSE(TKELMail::EnvoyerMAPI("a@x.fr", "Relevé", "Texte", std::string()));
  EXPECT_FALSE(fs::exists(FRacine / "xdg.txt"));
  EXPECT_NE(Rapport().find("EnvoyerMAPI : pas d'opérateur"), std::string::npos) << Rapport();
  EXPECT_FALSE(TKELMail::EnvoyerEmailOutlook("a@x.fr", "Sujet", "Texte", std::string(), true));
  EXPECT_FALSE(TKELMail::EnvoyerEmailOutlook("pas une adresse", "Sujet", "Texte", std::string(), true));
}

}  // namespace
}  // namespace kel
