// The unexpected-error report: the expected-error table, the description of senders, the context, the
// document and its files (deciphered from the posted body as the platform reads it), the post's failures,
// and the per-user folder of its files. Each case works in its own temporary and settings folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// These classes are local to this file, so EstErreurAttendue cannot name their types: it receives
// a std::exception and can tell an EPrinter from a plain Exception only by what the object shows
// at run time. Changing a class name or its base here can therefore change the verdicts of the
// table below.
KEL_CLASSE_EXCEPTION(EDBEngineError, Exception);
KEL_CLASSE_EXCEPTION(EDatabaseError, Exception);
KEL_CLASSE_EXCEPTION(EDBEditError, Exception);
KEL_CLASSE_EXCEPTION(EMoteurImpression, Exception);
KEL_CLASSE_EXCEPTION(EPrinter, Exception);

// Binary mode keeps the byte order mark, the CRLF pairs and the code page bytes exactly as
// written, since the checks look for them. A file that cannot be opened reads as an empty text, so
// it is the caller's comparison that fails, not the reading.
std::string LireFichierEI(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The platform's side: records the posts and answers with the status asked.
class PosteEssai : public IPosteErreurInattendue {
public:
  // 200 stands for success; another value makes Poster answer with the text "Not Found", which the
  // trace line is then expected to quote.
  int Statut = 200;
  // When true, Poster throws instead of answering, as a connection failure would.
  bool Lever = false;
  std::vector<std::pair<std::string, std::string>> Recus;
  TReponse Poster(const std::string& Adresse, const std::string& Corps) override {
    // The post is recorded before the throw, so a failed attempt counts in Recus like a successful
    // one.
    Recus.emplace_back(Adresse, Corps);
    if (Lever) throw Exception("connexion refusée");
    return {Statut, Statut == 200 ? "" : "Not Found"};
  }
};

class ContexteEssai : public IContexteErreurInattendue {
public:
  // Only DossierOuvert() follows this flag; CodeDossier() answers "0042" either way. An empty code
  // in the document therefore cannot come from this class, it shows that the report left the code
  // out.
  bool Dossier = false;
  TConfiguration Configuration() const override {
    TConfiguration c;
    c.Nom = "Production";
    c.RepCommuns = "/srv/commun";
    return c;
  }
  bool CabinetEnCours() const override { return true; }
  std::string CodeCabinet() const override { return "01"; }
  std::string NomCabinet() const override { return "Cabinet Durand"; }
  bool DossierOuvert() const override { return Dossier; }
  std::string CodeDossier() const override { return "0042"; }
  std::string Collaborateur() const override { return "ADM"; }
};

class FenetresEssai : public IFenetresErreurInattendue {
public:
  // Makes the list of created forms throw, to check that the context file then carries an error
  // line in place of the list and that the report still goes out.
  bool Lever = false;
  // Two names are needed to see the order: the context file lists them from the last to the first,
  // "n°1 = FormSaisie" before "n°0 = FormPrincipale".
  std::vector<std::string> FenetresVisibles() const override { return {"FormPrincipale", "FormSaisie"}; }
  std::vector<std::string> FichesCreees() const override {
    if (Lever) throw Exception("registre détruit");
    return {"FormListe"};
  }
};

// Sets up the process-wide state a report draws on: environment, user settings, report file,
// message redirection and the three registered doubles. The cases named TErreurInattendue do
// without it because they call functions that need none of this.
class ErreurInattendue : public ::testing::Test {
protected:
  ErreurInattendue() {
    // The counter separates the tests of one process and the process number separates programs
    // running at the same time, so no two tests share a folder.
    static int compteur = 0;
    // The root is computed while TMPDIR still has its former value; once the variable is changed,
    // temp_directory_path() would answer with the test's own folder.
    FRacine = fs::temp_directory_path() / ("kel_erreur_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur));
    // Created before TMPDIR points to it, because temp_directory_path() reports an error for a
    // path that is not an existing directory.
    fs::create_directories(FRacine / "tmp");
    ::setenv("TMPDIR", (FRacine / "tmp").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
    // The settings are written only after XDG_CONFIG_HOME has been redirected, so that they land
    // in the test's folder and not in the settings of the person running it. The host given here
    // reappears at the start of the address checked after a post.
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ErreursInattendues", "Hote", "erreurs.exemple.fr");
    // The phrase has 16 characters, the length the trace message asks for when the setting is
    // empty; Dechiffrer uses the same constant to read the body back.
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage", Phrase);
    // This file name comes back as the last entry of "listeFichiers" in the documents sent.
    KELLog::CreerFichierLog((FRacine / "tmp").string(), "rapport.rpt");
    // The lambda captures this, so the destructor has to withdraw it before the fixture
    // disappears. Messages land in the vector instead of being shown.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // The fixture keeps its own shared pointers, so a test can change the answers or read the
    // recorded posts after registration, even once DefinirPoste(nullptr) has been called.
    Poste = std::make_shared<PosteEssai>();
    Contexte = std::make_shared<ContexteEssai>();
    Fenetres = std::make_shared<FenetresEssai>();
    TErreurInattendue::DefinirPoste(Poste);
    TErreurInattendue::DefinirContexte(Contexte);
    TErreurInattendue::DefinirFenetres(Fenetres);
  }
  // The registrations outlive a test unless they are undone, so each one made by the constructor
  // is withdrawn here. The log channel is closed before the folder holding its file is deleted.
  ~ErreurInattendue() override {
    TErreurInattendue::DefinirPoste(nullptr);
    TErreurInattendue::DefinirContexte(nullptr);
    TErreurInattendue::DefinirFenetres(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KELLog::Finaliser();
    // With an error code, remove_all does not throw for a file system error; an exception leaving
    // a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(FRacine, ec);
  }

  // The pass phrase the platform shares, set as the user's setting.
  static constexpr const char* Phrase = "Phrase_essai_#16";
  // The document as the platform reads it: the body is a JSON string holding the URL-safe Base64 of the
  // AES text, enciphered with the services' pass phrase.
  static nlohmann::ordered_json Dechiffrer(const std::string& corps) {
    EXPECT_GE(corps.size(), 2u);
    EXPECT_EQ(corps.front(), '"');
    EXPECT_EQ(corps.back(), '"');
    // Cutting off the two quotes is enough to read the JSON string: the Base64 alphabet in use
    // contains no character that JSON would escape.
    std::string b64 = corps.substr(1, corps.size() - 2);
    // Returns to the standard alphabet expected by the decoder: "ab-_" becomes "ab+/".
    for (char& c : b64) c = c == '-' ? '+' : c == '_' ? '/' : c;
    // ordered_json keeps the members in the order of the text, which the member list comparison
    // relies on. A wrong phrase or a damaged body surfaces here as an exception, or as text that
    // does not parse.
    return nlohmann::ordered_json::parse(CryptageAES::Decrypter(Phrase, b64));
  }
  // The one file held by a Base64 archive.
  std::string Extraire(const std::string& data, const std::string& nom) {
    // Each step covers 76 characters and their CRLF. For a text of 164 characters the lines start
    // at 0, 78 and 156, the last one holding 8 characters.
    for (size_t i = 0; i < data.size(); i += 78) {
      const std::string ligne = data.substr(i, 76);
      EXPECT_LE(ligne.size(), 76u);
      // A line break is required only when something follows the line. In the 164-character
      // example, 0 + 76 and 78 + 76 fall inside the text and are checked, while 156 + 76 = 232
      // lies beyond its end.
      if (i + 76 < data.size()) {
        EXPECT_EQ(data.substr(i + 76, 2), "\r\n");
      }
    }
    const std::vector<uint8_t> zip = CryptageAES::Base64_Decode(data);
    const fs::path archive = FRacine / (nom + ".zip");
    // The stream is a temporary, closed at the end of this statement, so the archive is fully on
    // disk before it is extracted.
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    // The folder carries the file's name, so several archives of one document can be extracted in
    // the same test without mixing.
    const fs::path dossier = FRacine / ("x_" + nom);
    EXPECT_TRUE(KELZip::ExtraireArchive(archive.string(), dossier.string(), false));
    return LireFichierEI(dossier / nom);
  }
  // The bytes are returned in the ANSI code page of the report file; callers convert either this
  // text with DepuisANSI or the searched text with VersANSI before comparing accents.
  std::string Rapport() const { return LireFichierEI(FRacine / "tmp" / "rapport.rpt"); }
  // The path is built here independently of KELChemin, so the tests check the naming too: user
  // 1000 gets "kel-1000" under TMPDIR.
  std::string DossierUtilisateur() const { return (FRacine / "tmp" / ("kel-" + std::to_string(::getuid()))).string(); }
  // Tracing is not switched on in these tests, so trace lines go to the log's memory cache and not
  // to the report file. Reading the cache does not empty it, so each check needs a text that
  // earlier lines do not contain.
  static bool TraceContient(const std::string& motif) {
    TStringList cache;
    KELLog::AjouterErreursEnCache(cache);
    for (const std::string& l : cache)
      if (l.find(motif) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> Messages;
  std::shared_ptr<PosteEssai> Poste;
  std::shared_ptr<ContexteEssai> Contexte;
  std::shared_ptr<FenetresEssai> Fenetres;

private:
  // As a member it is constructed before the constructor's body changes the two variables and
  // destroyed after the destructor's body, so its lifetime encloses every use of the changed
  // values.
  TEnvironnementGarde FGarde{"TMPDIR", "XDG_CONFIG_HOME"};
  fs::path FRacine;
};

TEST(TErreurInattendue, ErreursAttenduesOuNon) {
  const TEmetteur masque{"TMaskEdit", true, "MaskEdit1"};
  const TEmetteur edit{"TEdit", true, "Edit1"};
  // The active control is what differs between the two forms: an EDBEditError is expected when it
  // is a TMaskEdit and unexpected when it is a TEdit.
  const TEmetteur ficheMasque{"TFormSaisie", true, "FormSaisie", nullptr, TEmetteur::Fiche, &masque};
  const TEmetteur ficheEdit{"TFormSaisie", true, "FormSaisie", nullptr, TEmetteur::Fiche, &edit};
  const TEmetteur cadre{"TFrameDates", true, "FrameDates", nullptr, TEmetteur::Cadre};
  const TEmetteur champ{"TDBEdit", true, "DBEdit1", &ficheMasque};
  const TEmetteur champAutre{"TDBEdit", true, "DBEdit1", &ficheEdit};
  // This field belongs to a frame, which has no active control, and the form comes as the last
  // member. The expected verdict shows that the search gets past the frame to the form's mask
  // control.
  const TEmetteur champCadre{"TDBEdit", true, "DBEdit2", &cadre, TEmetteur::Objet, nullptr, &ficheMasque};
  const std::string partage = "L'application ne peut pas accéder à un fichier car il est déjà en cours d'utilisation. \r\n";
  const std::string disque = "Vous n'avez pas suffisamment d'espace disque ou n'avez pas le niveau de sécurité requis "
                             "pour écrire à cet emplacement. \r\n";
  const std::string base = "L'application ne peut pas accéder à la base de données.\r\nNous vous conseillons "
                           "d'effectuer une analyse.\r\nMenu -> Outils -> Utilitaire -> Analyse...\r\n";
  // The pointer keeps the object's real class; storing a std::exception by value would slice it
  // and lose what the verdict depends on.
  struct Cas {
    std::shared_ptr<std::exception> E;
    const TEmetteur* Sender;
    bool Attendue;
    std::string Message;
  };
  // Several classes appear with both verdicts because the message decides: an unrecognised
  // database format is expected, a locked table is not. Input/output errors 32 and 112 get an
  // explanation in front of their text, while 5 is expected without one.
  const Cas cas[] = {
      {std::make_shared<EGestion>("Refusé"), nullptr, true, "Refusé"},
      {std::make_shared<EGestion>("Inattendu", true), nullptr, false, "Inattendu"},
      {std::make_shared<EDivers>("Divers", false), nullptr, true, "Divers"},
      {std::make_shared<EDivers>("Divers", true), nullptr, false, "Divers"},
      {std::make_shared<EConvertError>("'x' n'est pas un entier"), nullptr, true, "'x' n'est pas un entier"},
      {std::make_shared<EPrinter>("Imprimante"), nullptr, true, "Imprimante"},
      {std::make_shared<EInOutError>("Erreur d'E/S 32"), nullptr, true, partage + "Erreur d'E/S 32"},
      {std::make_shared<EInOutError>("Erreur d'E/S 112"), nullptr, true, disque + "Erreur d'E/S 112"},
      {std::make_shared<EInOutError>("Erreur d'E/S 5"), nullptr, true, "Erreur d'E/S 5"},
      {std::make_shared<EDBEngineError>("Format de base de données non reconnu"), nullptr, true,
       base + "Format de base de données non reconnu"},
      {std::make_shared<EDBEngineError>("Table verrouillée"), nullptr, false, "Table verrouillée"},
      {std::make_shared<EDatabaseError>("'x' n'est pas une valeur entière correcte pour le champ 'N'"), nullptr, true,
       "'x' n'est pas une valeur entière correcte pour le champ 'N'"},
      {std::make_shared<EDatabaseError>("Champ 'N' non trouvé"), nullptr, false, "Champ 'N' non trouvé"},
      {std::make_shared<EMoteurImpression>("Page trop longue"), nullptr, true, "Page trop longue"},
      {std::make_shared<EMoteurImpression>("Violation d'accès à l'adresse 0"), nullptr, false,
       "Violation d'accès à l'adresse 0"},
      {std::make_shared<EDBEditError>("Date invalide"), &champ, true, "Date invalide"},
      {std::make_shared<EDBEditError>("Date invalide"), &champCadre, true, "Date invalide"},
      {std::make_shared<EDBEditError>("Date invalide"), &champAutre, false, "Date invalide"},
      {std::make_shared<EDBEditError>("Date invalide"), nullptr, false, "Date invalide"},
      {std::make_shared<std::runtime_error>("bad"), nullptr, false, "bad"},
      {std::make_shared<Exception>("Exception"), nullptr, false, "Exception"},
  };
  for (const Cas& c : cas) {
    std::string message;
    EXPECT_EQ(TErreurInattendue::EstErreurAttendue(c.Sender, *c.E, message), c.Attendue) << c.Message;
    // The message is compared for unexpected errors too, since it is filled in whatever the
    // verdict.
    EXPECT_EQ(message, c.Message);
  }
}

TEST(TErreurInattendue, DescriptionDesObjets) {
  const TEmetteur objet{"TListeErreurs", false, ""};
  const TEmetteur bouton{"TButton", true, "BoutonOK"};
  // A null sender is valid input; it also gives the "nil" found as the origin of information
  // alerts.
  EXPECT_EQ(TErreurInattendue::DecrireObjet(nullptr), "nil");
  EXPECT_EQ(TErreurInattendue::DecrireObjet(&objet), "TListeErreurs");
  EXPECT_EQ(TErreurInattendue::DecrireObjet(&bouton), "BoutonOK: TButton");
  EXPECT_EQ(TErreurInattendue::NomVersionSysteme(99), "Nouvelle version");
  EXPECT_EQ(TErreurInattendue::NomVersionSysteme(-1), "Erreur");
  EXPECT_EQ(TErreurInattendue::NomVersionSysteme(6), "Windows XP");
  // An unknown number gives an empty text, unlike 99 and -1, which have names of their own.
  EXPECT_EQ(TErreurInattendue::NomVersionSysteme(42), "");
}

TEST(TErreurInattendue, TexteUTF8EtBase64EnLignes) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(erreur_inattendue::EnUTF8AvecBOM("déjà"), bom + "déjà");
  EXPECT_EQ(erreur_inattendue::EnUTF8AvecBOM(bom + "déjà"), bom + "déjà");
  // Bytes that are not valid UTF-8 are read as Windows-1252: E9 gives "é", E0 gives "à" and 80
  // gives "€".
  EXPECT_EQ(erreur_inattendue::EnUTF8AvecBOM("d\xE9j\xE0 \x80"), bom + "déjà €");  // the ANSI code page
  EXPECT_EQ(erreur_inattendue::EnUTF8AvecBOM(""), bom);
  // 120 bytes make 40 groups of three, hence 160 characters, cut into lines of 76, 76 and 8 with
  // two CRLF between them.
  const std::string lignes = erreur_inattendue::Base64EnLignes(std::vector<uint8_t>(120, 'a'));
  EXPECT_EQ(lignes.find("\r\n"), 76u);
  EXPECT_EQ(lignes.size(), 160u + 2 * 2);  // three lines
  EXPECT_EQ(CryptageAES::Base64_Decode(lignes), std::vector<uint8_t>(120, 'a'));
  // 57 bytes fill exactly one line of 76 characters, the limit case where no break may be added at
  // the end.
  EXPECT_EQ(erreur_inattendue::Base64EnLignes(std::vector<uint8_t>(57, 'b')).find('\n'), std::string::npos);
}

// An unexpected business error: shown as "Erreur d'application", then the report posted; the body
// deciphered gives the document and its three files.
TEST_F(ErreurInattendue, ErreurInattendueAfficheeEtEnvoyee) {
  KELLog::Signaler("Ligne du rapport : réglé");  // the report file is in the ANSI code page
  const TEmetteur fiche{"TFormSaisie", true, "FormSaisie", nullptr, TEmetteur::Fiche};
  const TEmetteur bouton{"TButton", true, "BoutonOK", &fiche};
  Contexte->Dossier = true;
  // The second argument marks the business error as unexpected; without it the error would only be
  // shown, as the first row of the verdict table implies.
  EGestion erreur("Le compte est introuvable", true);
  TErreurInattendue::AfficherFeuille(&bouton, erreur);

  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Erreur d'application : \"Le compte est introuvable\"");
  ASSERT_EQ(Poste->Recus.size(), 1u);
  EXPECT_EQ(Poste->Recus[0].first, "https://erreurs.exemple.fr/apierreursinattendues/ErreurInattendue");
  const nlohmann::ordered_json d = Dechiffrer(Poste->Recus[0].second);
  std::vector<std::string> membres;
  for (const auto& [cle, valeur] : d.items()) membres.push_back(cle);
  // Comparing the whole list fixes the order of the members and also catches an extra one.
  EXPECT_EQ(membres, (std::vector<std::string>{"typeAlerte", "programme", "version", "nomCabinet", "origine",
                                               "codeDossier", "messageErreur", "collaborateur", "listeFichiers"}));
  EXPECT_EQ(d["typeAlerte"], 0);
  EXPECT_EQ(d["programme"], "");  // neither the accounting nor the payroll program
  EXPECT_EQ(d["nomCabinet"], "Cabinet Durand");
  EXPECT_EQ(d["origine"], "BoutonOK: TButton");
  EXPECT_EQ(d["codeDossier"], "0042");
  EXPECT_EQ(d["messageErreur"], "Le compte est introuvable");
  EXPECT_EQ(d["collaborateur"], "ADM");

  ASSERT_EQ(d["listeFichiers"].size(), 3u);
  const auto& f = d["listeFichiers"];
  EXPECT_EQ(f[0]["typeFichier"], 1);
  EXPECT_EQ(f[0]["nom"], "erreurapplication.log");
  EXPECT_EQ(f[1]["typeFichier"], 0);
  EXPECT_EQ(f[1]["nom"], "stacktraceapplication.log");
  EXPECT_EQ(f[2]["typeFichier"], 1);
  EXPECT_EQ(f[2]["nom"], "rapport.rpt");

  const std::string contexte = Extraire(f[0]["data"], "erreurapplication.log");
  EXPECT_EQ(contexte.substr(0, 3), "\xEF\xBB\xBF");
  // Each fragment starts and ends with CRLF, so it matches only whole lines, and fragments of
  // several lines also fix their order.
  for (const char* ligne :
       {"\r\nConfiguration des applications\r\n\r\nNom de la configuration \"Production\"\r\n",
        "\r\nRépertoire communs : /srv/commun\r\n", "\r\nLe compte est introuvable\r\nException = EGestion\r\n",
        "\r\nVersion Windows = Nouvelle version\r\n", "\r\nCabinet = Cabinet Durand\r\nTSE = FALSE\r\n",
        "\r\nCode cabinet = 01\r\nCode dossier = 0042\r\n",
        "\r\nListe des fenêtres visibles\r\nFenêtre n°1 = FormSaisie\r\nFenêtre n°0 = FormPrincipale\r\n",
        "\r\nListe des fiches crées\r\nFiche n°0 = FormListe\r\n",
        "\r\nSender = BoutonOK: TButton\r\nSender.Owner = FormSaisie: TFormSaisie\r\n"
        "Sender.Owner.ActiveControl = nil\r\n"})
    EXPECT_NE(contexte.find(ligne), std::string::npos) << ligne;
  const std::string pile = Extraire(f[1]["data"], "stacktraceapplication.log");
  // The first three bytes are the byte order mark, so the stack text proper starts at index 3.
  EXPECT_EQ(pile.substr(3, 6), "$BASE=");
  const std::string rapport = Extraire(f[2]["data"], "rapport.rpt");
  EXPECT_NE(rapport.find("Ligne du rapport : réglé"), std::string::npos);
  // The program's own report file stays in its code page (it goes on writing there).
  EXPECT_NE(Rapport().find(pagescode::VersANSI("Ligne du rapport : réglé")), std::string::npos);
  // The context also went into the report file at construction.
  EXPECT_NE(pagescode::DepuisANSI(Rapport()).find("Configuration des applications"), std::string::npos);

  // The report's files sit in the user's own folder, closed to others; no copy is left behind.
  struct stat infos {};
  ASSERT_EQ(::stat(DossierUtilisateur().c_str(), &infos), 0);
  // The mask drops the file type bits that st_mode also holds and leaves only the permissions.
  EXPECT_EQ(infos.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(DossierUtilisateur() + "/erreurapplication.log"));
  EXPECT_TRUE(fs::exists(DossierUtilisateur() + "/stacktraceapplication.log"));
  for (const auto& e : fs::directory_iterator(DossierUtilisateur())) EXPECT_NE(e.path().extension(), ".tmp");
}

TEST_F(ErreurInattendue, ErreurAttendueAfficheeSansEnvoi) {
  EInOutError erreur("Erreur d'E/S 32");
  TErreurInattendue::AfficherFeuille(nullptr, erreur);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0],
            "L'application ne peut pas accéder à un fichier car il est déjà en cours d'utilisation. \r\nErreur d'E/S 32");
  EXPECT_TRUE(Poste->Recus.empty());
}

// An information alert: no exception, no call-stack file, no dossier code; a failed post is one trace line.
TEST_F(ErreurInattendue, InformationEtEchecsDEnvoi) {
  Fenetres->Lever = true;
  Poste->Statut = 404;
  TErreurInattendue::EnvoyerInformation("Contrôle balance/GL (En cours d'exécution) : 3 écarts");
  ASSERT_EQ(Poste->Recus.size(), 1u);
  const nlohmann::ordered_json d = Dechiffrer(Poste->Recus[0].second);
  EXPECT_EQ(d["typeAlerte"], 1);
  EXPECT_EQ(d["codeDossier"], "");
  EXPECT_EQ(d["origine"], "nil");
  EXPECT_EQ(d["messageErreur"], "Contrôle balance/GL (En cours d'exécution) : 3 écarts");
  ASSERT_EQ(d["listeFichiers"].size(), 2u);
  EXPECT_EQ(d["listeFichiers"][1]["nom"], "rapport.rpt");
  const std::string contexte = Extraire(d["listeFichiers"][0]["data"], "erreurapplication.log");
  EXPECT_EQ(contexte.find("Code dossier = "), std::string::npos);
  // The alert's text is in the report file too, whatever becomes of the post.
  EXPECT_NE(pagescode::DepuisANSI(Rapport()).find("Contrôle balance/GL (En cours d'exécution) : 3 écarts"), std::string::npos);
  EXPECT_NE(contexte.find("Liste des fiches crées\r\nErreur avec le CreerFiches\r\n"), std::string::npos);
  EXPECT_TRUE(TraceContient("WebServiceInattendue -> Erreur lors de l'envoi de l'erreur inattendue, message : Not Found"));

  // A transport failure gives false too, never an exception.
  Poste->Lever = true;
  EXPECT_FALSE(TWebServiceErreurInattendue().EnvoyerErreurInattendue("{}"));
  EXPECT_TRUE(TraceContient("message : connexion refusée"));
  Poste->Lever = false;
  Poste->Statut = 200;
  EXPECT_TRUE(TWebServiceErreurInattendue().EnvoyerErreurInattendue("{}"));

  // Without a host the report stays here: nothing posted, one trace line.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ErreursInattendues", "Hote", "");
  // Three posts are already recorded at this point: the 404, the one that threw and the accepted
  // one. Only the difference matters.
  const size_t avant = Poste->Recus.size();
  EXPECT_FALSE(TWebServiceErreurInattendue().EnvoyerErreurInattendue("{}"));
  EXPECT_EQ(Poste->Recus.size(), avant);
  EXPECT_TRUE(TraceContient("le rapport reste sur ce poste"));
  // Nor does the default post, which has no HTTP client.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ErreursInattendues", "Hote", "erreurs.exemple.fr");
  // The host was put back just before, so the refusal that follows is due to the default post and
  // not to an empty host.
  TErreurInattendue::DefinirPoste(nullptr);
  EXPECT_FALSE(TWebServiceErreurInattendue().EnvoyerErreurInattendue("{}"));
}

// Without the web services' pass phrase (none is built in) the report stays here: the alert is in the report
// file, nothing is posted, and the trace names the setting to give.
TEST_F(ErreurInattendue, SansPhraseDeChiffrementRienNEstEnvoye) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage", "");
  TErreurInattendue::EnvoyerInformation("Contrôle balance/GL : 2 écarts");
  // The direct call goes around the building of the report and shows that the sending side refuses
  // by itself when the phrase is empty.
  EXPECT_FALSE(TWebServiceErreurInattendue().EnvoyerErreurInattendue("{}"));
  EXPECT_TRUE(Poste->Recus.empty());
  EXPECT_NE(pagescode::DepuisANSI(Rapport()).find("Contrôle balance/GL : 2 écarts"), std::string::npos);
  EXPECT_TRUE(TraceContient("WebServiceInattendue -> Erreur lors de l'envoi de l'erreur inattendue, message : La "
                            "phrase de chiffrement des services web n'est pas réglée : renseignez la valeur "
                            "\"PhraseCryptage\" (16 caractères) de la clé \"Software\\VELTA-ROMIS\\Global\\ServicesWeb\" "
                            "des paramètres de l'utilisateur."));
}

// Kept out of line so that each function has its own frame and the two stacks really differ.
[[gnu::noinline]] void LeverPanneEI() { throw std::runtime_error("panne du calcul"); }
[[gnu::noinline]] void LeverAilleursEI() { throw std::out_of_range("indice hors limites"); }

// The stack sent is the one of the exception reported, though others are raised and caught on the thread while
// its message is up.
TEST_F(ErreurInattendue, PileDeLExceptionSignaleeMalgreDAutresLevees) {
  // Replaces the fixture's redirection; the second exception is thus raised after the reported one
  // and before AfficherFeuille returns.
  KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) {
    Messages.push_back(m);
    try {
      LeverAilleursEI();
    } catch (const std::exception&) {
    }
  });
  try {
    LeverPanneEI();
  } catch (const std::exception& e) {
    // The reference stack is taken before AfficherFeuille, so the other exception cannot have
    // influenced it.
    const TPileAppel levee = PileExceptionCourante(e);
    ASSERT_GT(levee.Nombre(), 1);
    TErreurInattendue::AfficherFeuille(nullptr, e);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Erreur d'application : \"panne du calcul\"");
    const std::string pile = LireFichierEI(DossierUtilisateur() + "/stacktraceapplication.log");
    char adresse[32];
    // The address is padded to at least eight uppercase digits: 4A1B20 is written "$004A1B20". The
    // file must hold it on a line of its own, followed by the complete stack text.
    std::snprintf(adresse, sizeof adresse, "$%08llX\r\n", static_cast<unsigned long long>(levee.Adresses[0]));
    EXPECT_NE(pile.find("\r\n" + std::string(adresse) + levee.Texte()), std::string::npos) << pile;
  }
}

// A context file of an earlier report that cannot be removed gives the warning, and is not sent as this one's.
TEST_F(ErreurInattendue, FichierDeContexteImpossibleASupprimer) {
  const std::string chemin = KELChemin::GetCheminTempUtilisateur() + "/erreurapplication.log";
  // A directory with something in it cannot be deleted by a plain remove, whatever the rights of
  // the user running the tests.
  fs::create_directories(chemin + "/occupe");
  TErreurInattendue::AfficherFeuille(nullptr, Exception("panne"));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "Erreur d'application : \"panne\"");
  EXPECT_EQ(Messages[1], "Impossible de créer le fichier: \"" + chemin + "\"");
  ASSERT_EQ(Poste->Recus.size(), 1u);
  const nlohmann::ordered_json d = Dechiffrer(Poste->Recus[0].second);
  // Only the context file is dropped; the stack and the report file still go out.
  ASSERT_EQ(d["listeFichiers"].size(), 2u);
  EXPECT_EQ(d["listeFichiers"][0]["nom"], "stacktraceapplication.log");
  EXPECT_EQ(d["listeFichiers"][1]["nom"], "rapport.rpt");
}

// A file in the way of the user's folder name: the report's files go to a private folder instead.
TEST_F(ErreurInattendue, NomDuDossierUtilisateurPrisParUnFichier) {
  // The file is put in place before the first request for the user's folder in this test, so the
  // name is already taken when the folder is to be made.
  std::ofstream(DossierUtilisateur()) << "piège";
  const std::string dossier = KELChemin::GetCheminTempUtilisateur();
  EXPECT_NE(dossier, DossierUtilisateur());
  struct stat infos {};
  ASSERT_EQ(::stat(dossier.c_str(), &infos), 0);
  EXPECT_TRUE(S_ISDIR(infos.st_mode));
  EXPECT_EQ(infos.st_mode & 0777, 0700u);
  TErreurInattendue::EnvoyerErreur(Exception("panne"));
  // The report asked for the folder again by itself, so finding its file here shows that later
  // requests return the same private folder.
  EXPECT_TRUE(fs::exists(dossier + "/stacktraceapplication.log"));
  EXPECT_EQ(LireFichierEI(DossierUtilisateur()), "piège");
}

}  // namespace
