/*
 * Holds the process's one JeDeclare library and sends filings through it. ConnecterWSJeDeclare
 * finds the account, ChargerWSJeDeclare checks it, then obtains the library from the loader set by
 * DefinirChargeurWSJeDeclare and initialises it, and DeposerFichierJeDeclare sends a file and acts
 * on the return code. They share the state behind Etat(), so a deposit needs an earlier connection
 * and raises EGestion without one. Exceptions thrown while initialising or sending are replaced by
 * an EGestion that carries the library's own last error text.
 */
#include "edi/WSJeDeclare.h"

#include <filesystem>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDiversHerites.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

const char* const NomBibliotheque = "KELWSJeDeclare.dll";
const char* const NomBibliothequeTest = "KELWSJeDeclareTest.dll";

// The process's one library, released at program end.
struct TEtatWSJDC {
  TChargeurWSJDC Chargeur;
  std::unique_ptr<IBibliothequeWSJDC> Bibliotheque;
  // An exception leaving a destructor would end the program through std::terminate, hence the
  // catch of everything.
  ~TEtatWSJDC() {
    try {
      if (Bibliotheque) Bibliotheque->WSJDCLiberationDll();
    } catch (...) {
      // The library closes its connection with the process anyway.
    }
  }
};

TEtatWSJDC& Etat() {
  static TEtatWSJDC etat;
  return etat;
}

// Without a loader the result is null, which ChargerWSJeDeclare handles like a library that could
// not be loaded.
std::unique_ptr<IBibliothequeWSJDC> Charger(const std::string& Nom) {
  return Etat().Chargeur ? Etat().Chargeur(Nom) : nullptr;
}

// Plain ASCII ranges, independent of the locale: an accented letter, a space or "@" is refused.
bool CaractereUtilisateur(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '\\';
}

}  // namespace

TShortString ChaineCourteWSJDC(const std::string& Texte) {
  TShortString r;
  KELChaine::ConvertirEnShortString(Texte, r);
  return r;
}

void DefinirChargeurWSJeDeclare(TChargeurWSJDC Chargeur) {
  // The library obtained from the former loader is released before that loader is replaced.
  LibererWSJeDeclare();
  Etat().Chargeur = std::move(Chargeur);
}

IBibliothequeWSJDC* BibliothequeWSJeDeclare() { return Etat().Bibliotheque.get(); }

// Always throws, so the code after a call to it is not reached. The text is empty when no library
// is loaded; if asking for the last error fails as well, that failure's message is used.
void LeverErreurWSJDC() {
  std::string texte;
  if (IBibliothequeWSJDC* b = BibliothequeWSJeDeclare()) {
    try {
      texte = b->WSJDCDerniereErreur();
    } catch (const std::exception& e) {
      texte = e.what();
    }
  }
  throw EGestion(texte, 0);
}

void LibererWSJeDeclare() {
  // Moved out first, so the shared state is already empty even if the release call throws.
  std::unique_ptr<IBibliothequeWSJDC> b = std::move(Etat().Bibliotheque);
  if (b) b->WSJDCLiberationDll();
}

// Checks the account in clear text, before any library is loaded, and warns at the first character
// refused. An empty name or password passes.
bool VerifierCompteWS(const std::string& Utilisateur, const std::string& MotDePasse) {
  for (char c : Utilisateur)
    if (!CaractereUtilisateur(c)) {
      AfficherMessage("Le compte utilisateur Webservice comporte des caractères non autorisés !\rLe fichier ne pourra "
                      "pas être transmis !",
                      mtWarning, mbOKSeul);
      return false;
    }
  size_t pos = 0;
  while (pos < MotDePasse.size()) {
    // Lire decodes one UTF-8 character and moves pos past it. Printable ASCII and Latin-1 from 160
    // to 255 are accepted, except 173, the soft hyphen: "é" (233) passes, "€" (8364) and a tab (9)
    // do not.
    const char32_t c = utf8::Lire(MotDePasse, pos);
    if (!((c >= 32 && c <= 126) || (c >= 160 && c <= 172) || (c >= 174 && c <= 255))) {
      AfficherMessage("Le mot de passe Webservice comporte des caractères non autorisés.\rLe fichier ne pourra pas être "
                      "transmis !",
                      mtWarning, mbOKSeul);
      return false;
    }
  }
  return true;
}

bool ChargerWSJeDeclare(const std::string& NomEditeur, const std::string& NomLogiciel, const std::string& Utilisateur,
                        const std::string& MotDePasse) {
  const std::string clair = DecrypterMotDePasse(MotDePasse, CleMotDePasseCabinet);
  // A library already loaded is kept with the account it was initialised with; other credentials
  // take effect only after LibererWSJeDeclare.
  if (!VerifierCompteWS(Utilisateur, clair) || Etat().Bibliotheque) return Etat().Bibliotheque != nullptr;
  const std::string programmes = RepertoireExecutable();
  std::error_code ec;
  std::string message;
  std::unique_ptr<IBibliothequeWSJDC> b;
  // The test library is used only when its file lies in the program folder and the user says yes.
  if (fs::exists(fs::path(programmes) / NomBibliothequeTest, ec) &&
      AfficherMessage("La dll du Webservice de test Jedeclare a été détecté.\rSouhaitez-vous l'utiliser ?", mtInformation,
                      (1u << mbYes) | (1u << mbNo)) == mrYes) {
    b = Charger(NomBibliothequeTest);
  } else {
    // The bare name is tried first, then the full path in the program folder. The message tells a
    // file that is there but will not load from one that is absent.
    b = Charger(NomBibliotheque);
    const fs::path complet = fs::path(programmes) / NomBibliotheque;
    if (!b && fs::exists(complet, ec)) {
      b = Charger(complet.string());
      if (!b) message = "\n" + Format("La Dll %s ne peut pas être chargée depuis le répertoire %s !", NomBibliotheque, programmes);
    } else if (!b) {
      message = "\n" + Format("La Dll %s n'est pas dans le répertoire %s !", NomBibliotheque, programmes);
    }
  }
  if (!b) {
    AfficherMessage(message, mtWarning, mbOKSeul);
    return false;
  }
  // Stored before the initialisation because LeverErreurWSJDC asks the stored library for its
  // error text.
  Etat().Bibliotheque = std::move(b);
  try {
    Etat().Bibliotheque->WSJDCInitialisation(ChaineCourteWSJDC(Utilisateur), ChaineCourteWSJDC(clair),
                                             ChaineCourteWSJDC(NomEditeur), ChaineCourteWSJDC(NomLogiciel),
                                             ChaineCourteWSJDC("*.edi"));
  } catch (const std::exception&) {
    LeverErreurWSJDC();
  }
  return true;
}

bool ConnecterWSJeDeclare(const std::string& NomEditeur, const std::string& NomLogiciel, bool Autonome,
                          bool AvecDossier, TAppliWS Appli) {
  std::string utilisateur, motDePasse;
  // tAWsAUTO counts as Paie when that application is running.
  const bool paie = Appli == tAWsPaie || (Appli == tAWsAUTO && AppliEnCours().count(aPaie) > 0);
  // A standalone run reads the current user's registry and no database. Here only an explicit
  // tAWsPaie selects the Paie values; tAWsAUTO reads the general ones.
  if (Autonome) {
    const std::string cle = "Software\\VELTA-ROMIS\\MRVEnvoiMail";
    utilisateur = KELRegistre::Lire(HKEY_CURRENT_USER, cle, Appli == tAWsPaie ? "FUtilisateurWSPaie" : "FUtilisateurWS");
    motDePasse = KELRegistre::Lire(HKEY_CURRENT_USER, cle, Appli == tAWsPaie ? "FMotDepasseWSPaie" : "FMotDepasseWS");
  } else {
    const KELValSQL& sql = KELValSQLJet::Instance();
    const std::string cabinet = CodeCabinetEnCours();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT CAB_WS_CPT_UTIL, CAB_WS_MDP_UTIL, CAB_WS_CPT_UTIL_PAIE, CAB_WS_MDP_UTIL_PAIE FROM CABINET "
                       "WHERE CAB_CODE = " + sql.Texte(cabinet));
    if (q->Eof()) throw EGestion(Format("Code cabinet \"%s\" non trouvé !", cabinet));
    bool compteDossier = false;
    // The dossier's account is considered only outside Paie, on request, with aCompta running and
    // a dossier open. If its user name is blank, compteDossier stays false and the firm's general
    // account is read below.
    if (!paie && AvecDossier && AppliEnCours().count(aCompta) > 0 && DossierOuvert()) {
      // The dossier's portal account, read where the dossier settings window keeps it.
      const TCompteWSDossier compte = CompteDossierJDC();
      if (!Trim(compte.Utilisateur).empty()) {
        utilisateur = compte.Utilisateur;
        motDePasse = compte.MotDePasse;
        compteDossier = true;
      }
    }
    if (paie) {
      utilisateur = q->FieldByName("CAB_WS_CPT_UTIL_PAIE").AsString();
      motDePasse = q->FieldByName("CAB_WS_MDP_UTIL_PAIE").AsString();
    } else if (!compteDossier) {
      utilisateur = q->FieldByName("CAB_WS_CPT_UTIL").AsString();
      motDePasse = q->FieldByName("CAB_WS_MDP_UTIL").AsString();
    }
  }
  return ChargerWSJeDeclare(NomEditeur, NomLogiciel, utilisateur, motDePasse);
}

// Returns true only for the code "00"; the file is moved to the history in that case alone, and a
// VAT file in client access mode stays in place even then.
bool DeposerFichierJeDeclare(std::string& CheminFichier, const std::string& Description, TTypeGenerationEDI TypeGeneration,
                             const std::string& TexteComplementaire, bool AfficherErreur, bool AfficherConfirmation) {
  IBibliothequeWSJDC* b = BibliothequeWSJeDeclare();
  if (b == nullptr) throw EGestion("La connexion au portail JeDeclare n'est pas établie !");
  TShortString code;
  bool fait = false;
  const TShortString fichier = ChaineCourteWSJDC(CheminFichier), description = ChaineCourteWSJDC(Description);
  try {
    fait = b->WSJDCEnvoiFichierEDI(fichier, description, static_cast<uint8_t>(TypeGeneration), code, TexteComplementaire);
  } catch (const std::exception&) {
    LeverErreurWSJDC();
  }
  // Without a completed send there is no return code to explain, so no message is shown.
  if (!fait) return false;
  const std::string retour = code.Texte();
  if (retour == "00") {
    if (!(TypeGeneration == tgeEDITVA && DataModuleBDDCommun().ModeAccesClient()))
      DeplacerFichierHistorique(CheminFichier, TypeGeneration);
    if (AfficherConfirmation)
      AfficherMessage("Le fichier a été déposé sur le portail JeDeclare.", mtInformation, mbOKSeul);
    return true;
  }
  // The translation must precede the release further down, which destroys the object b points to.
  // The code "06" is translated as the number 6 but displayed as received, with its zero.
  if (AfficherErreur) {
    TShortString texte;
    int32_t numero = 0;
    TryStrToInt(retour, numero);
    b->WSJDCTraduireCodeRetour(texte, numero);
    AfficherMessage(Format("%s (Code retour : \"%s\")", texte.Texte(), retour), mtWarning, mbOKSeul);
  }
  // The portal asks for a new session: the next connection loads and initialises the library again.
  if (retour == "06") LibererWSJeDeclare();
  return false;
}

}  // namespace kel
