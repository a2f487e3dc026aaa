// The document-management driver: settings, checks, the exchange with the program, the exercise periods,
// the opening of one document and the configuration routines (see the header).
#include "platformlink/U_Docora.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/KELDALOutils.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/KELDossier.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/KELShell.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_WebServiceIPraxova.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Built on first use, so a start-up step can install the services whatever the order of static
// initialisation. Until then its functions are empty, which PeriodeAnneePaie tests before calling
// them.
TServicesPaieGED& ServicesPaieDocora() {
  static TServicesPaieGED s;
  return s;
}

// The process's hold on the exchange lock: one descriptor, owned by the driver of the last exchange.
struct TVerrouEchangeGED {
  // -1 means that no lock file is open. Otherwise the descriptor stays open between exchanges, and
  // a later driver takes it over instead of opening a second one.
  int Descripteur = -1;
  // Only compared with a driver's address, not dereferenced, so an address left behind does no
  // harm.
  const void* Proprietaire = nullptr;
};
TVerrouEchangeGED& VerrouEchangeGED() {
  static TVerrouEchangeGED v;
  return v;
}

void AvertirDocora(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

bool ModeAccesClientGED() { return DataModuleBDDCommun().ModeAccesClient(); }

}  // namespace

void DefinirServicesPaieGED(TServicesPaieGED Services) { ServicesPaieDocora() = std::move(Services); }
const TServicesPaieGED& ServicesPaieGED() { return ServicesPaieDocora(); }

// ---- Configuration ----------------------------------------------------------------------------------------

uint8_t TypeProgrammeGED(bool Recharger) {
  // Client access answers 2 whatever the stored setting says, since the management is then reached
  // through the web platform.
  if (ModeAccesClientGED()) return 2;
  // The start-up configuration has read the environment's setting into ProgrammeGED(); nothing else keeps it.
  (void)Recharger;
  return ProgrammeGED();
}

void DefinirTypeProgrammeGED(uint8_t Valeur) {
  ProgrammeGED() = Valeur;
}

std::string CheminExecutableGED(const std::string& Executable, bool Recharger) {
  const std::string rep = RepertoireExecutablesGED(Recharger);
  return rep.empty() ? Executable : dal::Joindre(rep, Executable);
}

bool VerifierInstallationGED() {
  TStringList lignes;
  // The reload is asked for here once, so the path built just below can use the folder already
  // read. This line is shown only if the executable is not found either: with an empty folder the
  // bare name is tested.
  if (RepertoireExecutablesGED(true).empty()) lignes.push_back("Le répertoire d'installation de Docora n'est pas défini.");
  const std::string chemin = CheminExecutableGED(ExecutableGED, false);
  if (KELFichier::Existe(chemin)) return true;
  lignes.push_back(Format("Le fichier exécutable de Docora est introuvable: \"%s\"", chemin));
  lignes.push_back("Veuillez vérifier l'installation de Docora.");
  std::string message;
  for (size_t i = 0; i < lignes.size(); ++i) message += (i ? "\r\n" : "") + lignes[i];
  AvertirDocora(message);
  return false;
}

// ---- Company chooser --------------------------------------------------------------------------------------

namespace {
TFormListeSocieteQUIB::TFenetre& FenetreListeSocieteQUIB() {
  static TFormListeSocieteQUIB::TFenetre f;
  return f;
}
}  // namespace

void TFormListeSocieteQUIB::DefinirFenetre(TFenetre Fenetre) { FenetreListeSocieteQUIB() = std::move(Fenetre); }
bool TFormListeSocieteQUIB::FenetreInstallee() { return static_cast<bool>(FenetreListeSocieteQUIB()); }

int TFormListeSocieteQUIB::ExecuterModal() {
  if (!FenetreListeSocieteQUIB()) return mrCancel;
  return FenetreListeSocieteQUIB()(*this);
}

// ---- Driver -----------------------------------------------------------------------------------------------

TDocora::TDocora() { Initialiser(); }

// Only the driver of the last exchange lets the lock go. If A runs an exchange, then B, freeing A
// leaves the lock alone because Proprietaire is now B; freeing B closes it.
TDocora::~TDocora() {
  TVerrouEchangeGED& v = VerrouEchangeGED();
  if (v.Proprietaire == this && v.Descripteur >= 0) {
    ::close(v.Descripteur);  // releases the lock
    // Back to -1, so the next PreparerEchange opens a new descriptor instead of locking a closed
    // number.
    v = TVerrouEchangeGED();
  }
}

// Reloads the settings but leaves the queued actions and the document fields (ArbogedID, DaaID,
// DocNom) as they are. CodeCabinet and CodeDossier must be set before IdentifiantDossier or the
// checks are used.
void TDocora::Initialiser() {
  User = CodeCollaborateur();
  Pass = MotDePasseCollaborateur();
  const TParametrageCommun& p = ParametrageCommun();
  Serveur = p.QuibClientSQLServeur;
  Base = p.QuibClientSQLBase;
  CheminProg = CheminExecutableGED(ExecutableGED, false);
  FichierDemande = dal::Joindre(p.RepTemporaire, "Demande.xml");
  RepertoireReponse = dal::Joindre(p.RepTemporaire, "Reponse") + "/";
  CodeCabinet = CodeCabinetEnCours();
  DocCrypte = false;
  // During a macro no dossier is read: the dossier fields keep their values, empty in a new
  // driver, and VerifierParametres stops requiring a dossier code.
  if (KELMacro::MacroEnCours()) {
    CtrlCodeDossier = false;
  } else {
    CodeDossier = CodeDossierEnCours();
    AdrCodeEnCours = IdentifiantDossierGED();
    DossierOuvertGED = !CodeDossier.empty();
    RSDossier = NomDossier();
  }
  // Cleared first, because the method can be called again on the same driver and the number would
  // otherwise be added twice.
  LstErreurIgnore.clear();
  if (CabinetAvecClientQuib("") || !Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE).empty())
    LstErreurIgnore.push_back("000103");
}

// The identifier already known wins. Failing that, with CodeCabinet "C1" and CodeDossier "D7", the
// result is "C1D7" when the firm code is forced and "D7" when it is not.
std::string TDocora::IdentifiantDossier() const {
  if (!AdrCodeEnCours.empty()) return AdrCodeEnCours;
  if (ForcerCodeCabinetGED(CodeCabinet, CodeDossier)) return CodeCabinet + CodeDossier;
  return CodeDossier;
}

// The numbers are compared as text, leading zeros included: "103" does not match "000103".
bool TDocora::ErreurIgnoree(const std::string& Numero) const {
  for (const std::string& n : LstErreurIgnore)
    if (n == Numero) return true;
  return false;
}

bool TDocora::VerifierConnexion() const {
  // The server is tested before the base, so when both are empty only the server is reported.
  const char* manque = Serveur.empty() ? "Le nom du serveur n'est pas renseigné !"
                       : Base.empty()  ? "Le nom de la base n'est pas renseigné !"
                                       : nullptr;
  if (!manque) return true;
  AvertirDocora(std::string(manque) + "\r\n\r\nVeuillez vérifier le paramétrage de la GED.");
  return false;
}

bool TDocora::VerifierUtilisateur() const {
  if (!User.empty()) return true;
  AvertirDocora("Le code utilisateur n'est pas renseigné !");
  return false;
}

bool TDocora::VerifierFichier(const std::string& Fichier) const {
  if (KELFichier::Existe(Fichier)) return true;
  AvertirDocora(Format("Fichier introuvable ! \"%s\"", Fichier));
  return false;
}

// Stops at the first failure, so the operator gets one warning at a time. Client access passes
// without checks because Executer then needs only the platform address and the command-line
// parameters.
bool TDocora::VerifierParametres() const {
  if (ModeAccesClientGED()) return true;
  if (!VerifierConnexion() || !VerifierUtilisateur() || !VerifierFichier(CheminProg)) return false;
  // The conditions are computed when the table is built and reported in its order. The dossier
  // code counts as missing only while CtrlCodeDossier is true.
  const struct {
    bool Manque;
    const char* Message;
  } controles[] = {{FichierDemande.empty(), "Le fichier de demande n'est pas renseigné !"},
                   {RepertoireReponse.empty(), "Le répertoire de réponse n'est pas renseigné !"},
                   {CodeCabinet.empty(), "Le code du cabinet n'est pas renseigné !"},
                   {CtrlCodeDossier && CodeDossier.empty(), "Le code du dossier n'est pas renseigné !"}};
  for (const auto& c : controles)
    if (c.Manque) {
      AvertirDocora(c.Message);
      return false;
    }
  return true;
}

// In client access the queued actions are not sent: only the platform page is opened. Otherwise
// the three steps at the end must keep their order, as the preparation deletes any request file
// already there.
void TDocora::Executer(bool ModeWin) {
  if (!VerifierParametres()) return;
  if (ModeAccesClientGED()) {
    std::string adresse = URLPlateformeWeb() + "?";
    // CNX is added only when given on the command line. With CNX "a" and UUID "b" the address ends
    // in "?CNX=a&UUID=b&CMD=GED"; without CNX it ends in "?UUID=b&CMD=GED".
    if (KELParametre::Existe("/CNX=")) adresse += Format("CNX=%s&", KELParametre::Lire("/CNX="));
    adresse += Format("UUID=%s&CMD=GED", KELParametre::Lire("/UUID="));
    // The address carries the session: it goes to the desktop's opener only, never to a trace (without an
    // operator the shell would write it into the run report).
    if (KELModal::OperateurPresent())
      KELShell::Ouvrir(adresse);
    else
      KELLog::Signaler("Ouverture de la GED dans le navigateur non faite (aucun bureau)");
    return;
  }
  PreparerEchange();
  EcrireDemande(FActions, FichierDemande);
  LancerProgramme(ModeWin);
}

// Takes the lock before deleting anything, so the answers another process is still reading are not
// removed under it. A driver that finds the lock already held by this process becomes its owner
// without waiting.
void TDocora::PreparerEchange() {
  TVerrouEchangeGED& v = VerrouEchangeGED();
  if (v.Descripteur < 0) {
    std::error_code ec;
    fs::create_directories(fs::path(FichierDemande).parent_path(), ec);
    // O_CLOEXEC keeps the descriptor out of the started program. Had it inherited one, a program
    // left running would hold the lock after the driver had closed its own.
    v.Descripteur = ::open((FichierDemande + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file (a folder one cannot write) the exchange goes on unlocked, as it always did.
    if (v.Descripteur >= 0) {
      // Blocks until the other process lets go. A signal can interrupt the wait, hence the retry
      // on EINTR; any other error ends the loop and the exchange goes on.
      while (::flock(v.Descripteur, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  v.Proprietaire = this;
  std::error_code ec;
  // The error code form keeps a file that is already absent, or cannot be deleted, from throwing.
  fs::remove(FichierDemande, ec);
  // The qualified name is needed: inside the class, the member ListerReponses hides the free
  // function that takes the folder.
  for (const std::string& f : kel::ListerReponses(RepertoireReponse)) fs::remove(f, ec);
}

void TDocora::LancerProgramme(bool ModeWin) {
  // PreparerEchange has removed the previous request, so a missing file here means that this one
  // was not written, and the program is not started.
  if (!KELFichier::Existe(FichierDemande)) return;
  std::vector<std::string> arguments = {CheminProg, "-USER=" + User, PreparerMotDePasseLancement(Pass),
                                        "-SERVEUR=" + Serveur, "-BASE=" + Base};
  if (!FichierDemande.empty()) arguments.push_back("-DEMANDE=" + FichierDemande);
  if (!RepertoireReponse.empty()) arguments.push_back("-REPONSE=" + RepertoireReponse);
  if (ModeWin)
    KELExecuter::ExecWin(arguments, true, true, SW_SHOWNORMAL);
  else
    KELExecuter::ExecDOS(arguments, true, SW_SHOWNORMAL);
}

// ---- Responses ----------------------------------------------------------------------------------------------

TStringList TDocora::ListerReponses() const { return kel::ListerReponses(RepertoireReponse); }

namespace {
// An empty NomFichier accepts every response. Otherwise it must be a bare file name, since it is
// compared with the last component of the path.
bool NomReponseCorrespond(const std::string& Fichier, const std::string& NomFichier) {
  return NomFichier.empty() || dal::ExtraireNomFichier(Fichier) == NomFichier;
}
}  // namespace

// True at the first error whose number is not in LstErreurIgnore. With no matching response, or
// none whose RETOUR is "ERREUR", the result is false.
bool TDocora::ReponseEnErreur(const std::string& NomFichier) const {
  for (const std::string& f : ListerReponses()) {
    if (!NomReponseCorrespond(f, NomFichier)) continue;
    const std::string texte = LireReponseGED(f);
    if (LireBaliseXML("RETOUR", texte) == "ERREUR" && !ErreurIgnoree(LireBaliseXML("NUM_ERR", texte))) return true;
  }
  return false;
}

// Leaves one line in Liste for an error and none otherwise, whatever it held before. The ignored
// numbers are not consulted here, unlike in ReponseEnErreur.
void TDocora::LireErreurReponse(const std::string& Fichier, TStringList& Liste) const {
  Liste.clear();
  const std::string texte = LireReponseGED(Fichier);
  const std::string retour = LireBaliseXML("RETOUR", texte);
  if (retour == "ERREUR") Liste.push_back(retour + ": " + LireBaliseXML("MESSAGE", texte));
}

// True means that there was nothing to show; false, that the error list has been displayed.
bool TDocora::AfficherErreursReponses(const std::string& NomFichier) const {
  TListeErreurs erreurs;
  TStringList lignes;
  for (const std::string& f : ListerReponses()) {
    if (!NomReponseCorrespond(f, NomFichier)) continue;
    LireErreurReponse(f, lignes);
    for (const std::string& l : lignes) erreurs.Ajouter(l);
  }
  if (erreurs.EstVide()) return true;
  AfficherListeErreurs("Contrôles", erreurs);
  return false;
}

void TDocora::AfficherBilanArchivage() const {
  TStringList erreurs, archives;
  for (const std::string& f : ListerReponses()) {
    const std::string texte = LireReponseGED(f);
    const std::string retour = LireBaliseXML("RETOUR", texte);
    // An ignored error also fails the "OK" test below, so it appears neither among the errors nor
    // among the archived documents.
    if (retour == "ERREUR" && !ErreurIgnoree(LireBaliseXML("NUM_ERR", texte)))
      erreurs.push_back("ERREUR: " + LireBaliseXML("MESSAGE", texte));
    else if (retour == "OK" && LireBaliseXML("ACTION", texte) == "ARCHIVAGE")
      archives.push_back(Format(
          "Le document \"%s\" a été archivé dans \"%s\".", DecoderEntitesXML(LireBaliseXML("DOC_NOM", texte)),
          DecoderEntitesXML(FormaterCheminClassement(PrefixerRacineChemin(LireBaliseXML("ARBOGED_CH", texte))))));
  }
  // One error is enough to switch to the list window, where the archived documents follow after an
  // empty line. With archives alone a simple message is shown, and with neither nothing appears.
  if (!erreurs.empty()) {
    TListeErreurs liste;
    for (const std::string& l : erreurs) liste.Ajouter(l);
    liste.Ajouter("");
    for (const std::string& l : archives) liste.Ajouter(l);
    AfficherListeErreurs("Contrôles", liste);
  } else if (!archives.empty()) {
    std::string message;
    for (size_t i = 0; i < archives.size(); ++i) message += (i ? "\r\n" : "") + archives[i];
    KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  }
}

// ---- Periods --------------------------------------------------------------------------------------------------

namespace {
TPeriode PeriodeExerciceCompta(TExerciceGED Exercice) {
  if (Exercice == tegNonAffecte) return {};
  if (Exercice == tegNP1) {
    // The next exercise may not exist yet, so it is derived from the current one: an end on
    // 31/12/2024 gives 01/01/2025 to 31/12/2025.
    const TDateTime fin = FinExercice();
    return {fin + 1, KELDateHeure::DatePlusNAnnee(fin, 1)};
  }
  // k is the number of exercises to go back: an enumeration value of 3 gives k = 1, the exercise
  // before the current one.
  const int32_t k = static_cast<int32_t>(Exercice) - 2;
  return {DebutExerciceNMoins(k), FinExerciceNMoins(k)};
}

TPeriode PeriodeAnneePaie(TExerciceGED Exercice) {
  const TServicesPaieGED& s = ServicesPaieDocora();
  // Without the payroll services the period stays zero, and the callers treat it as unknown.
  if (Exercice == tegNonAffecte || !s.MillesimePaie || !s.AnneeSociale) return {};
  const int32_t annee = s.MillesimePaie();
  // With a payroll year of 2024, tegNP1 gives 2025, tegN gives 2024 and an enumeration value of 4
  // gives 2024 + 2 - 4 = 2022.
  const int32_t y = Exercice == tegNP1 ? annee + 1 : Exercice == tegN ? annee : annee + 2 - static_cast<int32_t>(Exercice);
  return s.AnneeSociale(y);
}
}  // namespace

// The running application must include payroll, and the dossier's own applications must not
// include accounting.
bool TDocora::DossierPaieSeule() const {
  if (!AppliEnCours().count(aPaie)) return false;
  return !KELDossier::ObtenirApplisDepuisCodeDos(CodeCabinet, CodeDossier).count(aCompta);
}

// Accounting takes precedence when the running application includes it. Payroll needs an open
// dossier, and any other case gives the zero period.
TPeriode TDocora::PeriodeExerciceGED(TExerciceGED Exercice) const {
  const TAppli& applis = AppliEnCours();
  if (applis.count(aCompta)) return PeriodeExerciceCompta(Exercice);
  if (applis.count(aPaie) && DossierOuvertGED) {
    if (DossierPaieSeule()) return PeriodeAnneePaie(Exercice);
    const TPeriode p = PeriodeAnneePaie(tegN);
    const TPeriode c = PeriodeExerciceCompta(tegN);
    // Payroll may be a year ahead of the accounts: if its year starts on 01/01/2025 and the
    // current exercise ended on 31/12/2024, the next exercise is taken. If the two overlap, or the
    // payroll period is zero, the current one stands.
    return p.Deb > c.Fin ? PeriodeExerciceCompta(tegNP1) : c;
  }
  return {};
}

TExerciceGED TDocora::ExerciceDeLaDate(TDateTime Date) const {
  // Unknown periods run from zero to zero, so a zero date would otherwise fall inside one of them.
  if (Date <= 0) return tegNonAffecte;
  // Goes from the next exercise back to the oldest and keeps the first period that contains the
  // date, both bounds included.
  for (int e = tegNP1; e <= tegNM9; ++e) {
    const TPeriode p = PeriodeExerciceGED(static_cast<TExerciceGED>(e));
    if (Date >= p.Deb && Date <= p.Fin) return static_cast<TExerciceGED>(e);
  }
  return tegNonAffecte;
}

// ---- Opening one document ---------------------------------------------------------------------------------

namespace {
// The desktop's download folder ("xdg-user-dir DOWNLOAD"), else the temporary folder.
std::string RepertoireTelechargementsGED() {
  std::string rep;
  if (FILE* f = ::popen("xdg-user-dir DOWNLOAD 2>/dev/null", "r")) {
    char tampon[4096];
    while (const size_t n = std::fread(tampon, 1, sizeof tampon, f)) rep.append(tampon, n);
    ::pclose(f);
  }
  // The command ends its output with a newline, which would make the folder test below fail. If
  // the command is missing the text is empty and the temporary folder is used.
  rep = Trim(rep);
  std::error_code ec;
  if (rep.empty() || !fs::is_directory(rep, ec)) rep = KELChemin::GetCheminTemp();
  return rep;
}

// The platform's file name reduced to its last component; "" for one that names no file of the folder.
std::string NomFichierTelechargeGED(const std::string& Nom) {
  const std::string dernier = dal::ExtraireNomFichier(Nom);
  if (dernier.empty() || dernier == "." || dernier == "..") return {};
  return dernier;
}
}  // namespace

// Client access downloads the document and opens the local copy; otherwise the launcher is started
// with DaaID. No request file is written on either path, so the exchange lock is not taken.
void TDocora::OuvrirDocument() {
  if (ModeAccesClientGED()) {
    try {
      TWebServiceGED client(URLPlateformeWeb());
      TMemoryStream flux;
      const std::string nom = NomFichierTelechargeGED(client.DownloadDocumentGED(DaaID, flux));
      const std::string chemin = nom.empty() ? std::string() : dal::Joindre(RepertoireTelechargementsGED(), nom);
      // The inner block closes the stream, and so writes out its buffer, before the file is tested
      // and opened. A file of the same name in the folder is replaced.
      if (!chemin.empty()) {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
      }
      if (!chemin.empty() && KELFichier::Existe(chemin))
        KELShell::Ouvrir(chemin);
      else
        AvertirDocora("Erreur lors de la récupération du fichier GED !");
    } catch (const std::exception& e) {
      AvertirDocora(MessageException(e));
    }
    return;
  }
  const std::string lanceur = CheminExecutableGED(ExecutableLanceurGED, false);
  if (!VerifierConnexion() || !VerifierUtilisateur() || !VerifierFichier(lanceur)) return;
  // DaaID is -1 until a document is set, so a driver on which none was chosen stops here.
  if (DaaID <= 0) {
    AvertirDocora("Le document n'est pas renseigné !");
    return;
  }
  KELExecuter::ExecWin({lanceur, "-USER=" + User, PreparerMotDePasseLancement(Pass), "-SERVEUR=" + Serveur,
                        "-BASE=" + Base, Format("-DAA_ID=%d", DaaID)},
                       true, true, SW_SHOWNORMAL);
}

}  // namespace kel
