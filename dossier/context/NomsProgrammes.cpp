// Program names, window title, commons opening window, tracing notice, dossier applications and mail (see
// the header).
#include "dossier/context/NomsProgrammes.h"

#include <utility>

#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/KELDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Process-wide state behind the free functions below. A member that was never registered stays
// null or empty, so its readers test it first: no window means nothing is pushed, no EtatPaie
// means a default TEtatPaie. No lock protects it.
struct TEtatProgramme {
  std::shared_ptr<IFenetrePrincipale> Fenetre;
  std::function<TEtatPaie()> EtatPaie;
  std::string Titre;
  std::string TitreApplication;
  TOuverturesCommuns Ouvertures;
  std::shared_ptr<IMessagerie> Messagerie;
};

// The function-local static is built on the first call, so a registration made during another
// unit's static initialisation still finds a constructed object.
TEtatProgramme& Etat() {
  static TEtatProgramme etat;
  return etat;
}

// This machine has no mail program of the suite nor a desktop mail client to drive.
class TMessagerieLocale : public IMessagerie {
public:
  // Answering false makes EnvoyerEmail take the desktop path, where the user is told that nothing
  // was sent.
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string&, const std::string&, const std::string&,
                              const std::vector<std::string>&) override {
    KelMessageDlg::Afficher("Aucun programme de messagerie n'est disponible sur ce poste : le message n'a pas été envoyé !",
                            mtWarning, mbOKSeul);
    return false;
  }
};

// The local implementation is created on first use, and again after DefinirMessagerie(nullptr).
// The reference does not keep the object alive: do not hold it across a call to DefinirMessagerie.
IMessagerie& Messagerie() {
  if (!Etat().Messagerie) Etat().Messagerie = std::make_shared<TMessagerieLocale>();
  return *Etat().Messagerie;
}

// An alias that has no registered database counts as not connected.
bool BaseConnectee(const std::string& Alias) {
  const TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  return base != nullptr && base->Connected();
}

// Both separators are accepted, so "C:\Suite\KelTexte.exe" gives "KelTexte.exe"; a name without a
// separator comes back whole.
std::string NomFichierSeul(const std::string& Chemin) {
  const size_t p = Chemin.find_last_of("/\\");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

}  // namespace

// The order of the tests matters: the first match wins. The name is lowered before the
// comparisons, so the literals below must stay in lower case.
std::string NomApplication(const std::string& NomExe) {
  const std::string nom = LowerCase(NomExe.empty() ? KELSysteme::ObtenirNomExecutable() : NomFichierSeul(NomExe));
  const TAppli& appli = AppliEnCours();
  const bool compta = appli.count(aCompta) != 0;
  if (nom == "kelbanque.exe") return "KELBanque";
  // The set must be exactly {aPaie}. With {aPaie, aCompta} this test fails and, unless a file name
  // matches first, the accounting test further down decides.
  if (nom == "mrvpaie.exe" || appli == TAppli{aPaie}) return "Paylora";
  if (nom == "mrvserveurtrf.exe") return "Serveur de transfert";
  if (nom == "keltexte.exe") return "Editeur de texte";
  if (nom == "mrvediteur.exe") return "Editeur d'états";
  if (nom == "mrvanalyse.exe") return "Analyse";
  // Without its extension, so the security program itself never matches.
  if (nom == "mrvsecurite") return "Securités";
  if (nom == "mrvenvoimail.exe") return "Envois EDI";
  if (nom == "mrvplaquette.exe") return "Module liasse/plaquette";
  if (nom == "mrvimportcompta.exe") return "Autres interfaces";
  if (nom == "zozivedid.exe" || compta) return DataModuleBDDCommun().ModeAccesClient() ? "i-Volta" : "KEL Compta";
  if (appli.count(aImmo) != 0 || appli.count(aORI) != 0) return "KEL Compta";
  return std::string();
}

// ---- Main window ------------------------------------------------------------------------------------------------

void DefinirFenetrePrincipale(std::shared_ptr<IFenetrePrincipale> Fenetre) { Etat().Fenetre = std::move(Fenetre); }
void DefinirEtatPaie(std::function<TEtatPaie()> EtatPaie) { Etat().EtatPaie = std::move(EtatPaie); }
const std::string& TitreFenetrePrincipale() { return Etat().Titre; }
const std::string& TitreApplication() { return Etat().TitreApplication; }

// Without a display name the function returns before touching anything, so the previous titles
// stay in place.
void MettreAJourTitreApplication() {
  const std::string programme = NomApplication();
  if (programme.empty()) return;
  // The payroll state is fetched once, so the tests and the text below all use the same snapshot.
  const TEtatPaie paie = Etat().EtatPaie ? Etat().EtatPaie() : TEtatPaie{};
  const bool comptaConnecte = BaseConnectee("DB_C_COMPTA");
  const std::string dossier = CodeCabinetEnCours() + " " + CodeDossierEnCours() + " " + NomDossier();
  std::string titre;
  // When no dossier is open and the accounting commons are not connected either, the title stays
  // empty, and that empty title is still stored and applied.
  if (!DossierOuvert()) {
    if (comptaConnecte) titre = programme + " - Aucun dossier ouvert";
  } else if (paie.CommunsConnectes) {
    // Payroll is tested before accounting, so when both are connected the title shows the payroll
    // year and not the dates of the accounting period.
    titre = programme + " - " + dossier + " - Millésime " + paie.Millesime + " en Euros";
    if (paie.DossierConnecte && paie.MillesimeCloture) titre += " (millésime clôturé)";
  } else if (comptaConnecte) {
    titre = programme + " - " + dossier + " - Exercice du " + KELFormater::Date(DebutExercice()) + " au " +
            KELFormater::Date(FinExercice()) + " (dossier exprimé en " + LibelleMonnaie(MonnaieDossier()) + ")";
  }
  // Stored before the window is called, so TitreFenetrePrincipale already returns the new title if
  // AppliquerTitre reads it back or raises.
  Etat().Titre = titre;
  if (Etat().Fenetre) Etat().Fenetre->AppliquerTitre(titre);
  Etat().TitreApplication = DossierOuvert() ? dossier : "Aucun dossier ouvert";
}

void AfficherImageFond() {
  const std::string image = ParametrageCommun().ImageFond;
  if (!Etat().Fenetre || image.empty()) return;
  // Only the loading is covered: an exception raised while reading the common settings above still
  // reaches the caller.
  try {
    Etat().Fenetre->ChargerImageFond(image);
  } catch (const std::exception&) {
    // A missing or unreadable picture leaves the window as it is.
  }
}

// ---- Commons opening ---------------------------------------------------------------------------------------------

void DefinirOuverturesCommuns(TOuverturesCommuns Ouvertures) { Etat().Ouvertures = std::move(Ouvertures); }
// Returns a copy: changes to it take effect only once it is handed back to
// DefinirOuverturesCommuns, which replaces the whole set.
TOuverturesCommuns OuverturesCommunsEnCours() { return Etat().Ouvertures; }

TAttenteOuvrirCommun::TAttenteOuvrirCommun(std::string CodeCabinet, std::string CodeCollab, TAppli Appli)
    : FCabinetOuverture(std::move(CodeCabinet)),
      FCollabOuverture(std::move(CodeCollab)),
      FAppliOuverture(std::move(Appli)),
      FAttente(std::make_unique<TAttente>("AttenteOuvrirCommun")) {
  // The handler captures this, which stays valid because the class cannot be copied and owns the
  // wait window that holds the handler.
  FAttente->SurTraitement = [this](TAttente*) { Ouvrir(*FAttente); };
}

// Defined here because unique_ptr needs the complete TAttente to destroy it, and the header only
// declares that class.
TAttenteOuvrirCommun::~TAttenteOuvrirCommun() = default;

void TAttenteOuvrirCommun::OuvertureCommun() { FAttente->Executer(); }

// Runs as the wait window's handler. The general opening comes first, then the accounting group,
// then payroll; an exception from one opening leaves the following ones unrun.
void TAttenteOuvrirCommun::Ouvrir(TAttente& Attente) {
  const TOuverturesCommuns& o = Etat().Ouvertures;
  // An opening that is not registered only leaves a trace, and the sequence goes on with the next
  // one.
  const auto lancer = [&Attente](const std::function<void(TAttente&)>& Ouverture, const char* Nom) {
    if (Ouverture)
      Ouverture(Attente);
    else
      KELLog::Ecrire("TAttenteOuvrirCommun.Ouvrir", std::string("ouverture non disponible : ") + Nom);
  };
  const auto contient = [this](TTypeAppli a) { return FAppliOuverture.count(a) != 0; };

  Attente.SetTitre("Patientez...");
  Attente.SetTexte("Ouverture des communs...");
  // The commons data module's own opening unless another one is registered.
  if (o.OuvrirCommunGeneral)
    o.OuvrirCommunGeneral(FCabinetOuverture, FCollabOuverture, FAppliOuverture, Attente);
  else
    DataModuleBDDCommun().OuvrirCommunGeneral(FCabinetOuverture, FCollabOuverture, FAppliOuverture, &Attente);
  SignalerTracerActif();
  // Any of these four applications needs the accounting commons, which open before the booklet or
  // the revision guide. For example {aORI} runs OuvrirCommunCompta, then
  // OuvrirCommunGuideRevision, while {aPaie} skips the block.
  if (contient(aCompta) || contient(aImmo) || contient(aPlaq) || contient(aORI)) {
    Attente.SetTexte(std::string("Ouverture des communs (Comptabilité ") +
                     (DataModuleBDDCommun().ModeAccesClient() ? "Entreprise" : "Expert") + ")...");
    lancer(o.OuvrirCommunCompta, "OuvrirCommunCompta");
    if (contient(aPlaq)) {
      Attente.SetTexte("Ouverture des résidents (plaquette)...");
      lancer(o.OuvrirCommunPlaquette, "OuvrirCommunPlaquette");
    }
    if (contient(aORI)) lancer(o.OuvrirCommunGuideRevision, "OuvrirCommunGuideRevision");
  }
  if (contient(aPaie)) {
    Attente.SetTexte("Ouverture des communs (Paylora)...");
    lancer(o.OuvrirCommunPaie, "OuvrirCommunPaie");
  }
}

void SignalerTracerActif() {
  if (!KELLog::EstActive()) return;
  // On 5 March 2024 the marker is "TRACERAPI05032024". The test is for equality, so a missing
  // marker or one from any other day lets the notice through.
  const std::string marque = "TRACERAPI" + FormatDateTime("ddmmyyyy", Now());
  if (KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale(), "CléTracerAPI") == marque) return;
  TErreurInattendue::EnvoyerInformation("Le tracer est activé");
  // Written after the report, so if sending raises, the day is not marked and the next call tries
  // again.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale(), "CléTracerAPI", marque);
}

// Letters are only ever added: an application absent from Applis keeps the letter it already has
// on the row.
void AjouterApplisDossier(const std::string& CodeCab, const std::string& CodeDos, const TAppli& Applis) {
  TMemTable& table = TableContexte(DataModuleBDDCommun().TableDOSSIER());
  if (!table.FindKey({CodeCab, CodeDos}))
    throw EGestion(Format("Dossier \"%s\" non trouvé !", NomRepertoireDossier(CodeCab, CodeDos)));
  const std::string avant = table.FieldByName("DOS_APPLI").AsString();
  std::string lettres = avant;
  // aCompta and aPlaq share 'C'. Because the search runs on the string being built, asking for
  // both adds a single letter: "P" with {aCompta, aImmo, aPlaq} becomes "PCI". An application
  // outside this table, such as aORI, adds nothing.
  static const std::pair<TTypeAppli, char> lettresApplis[] = {{aCompta, 'C'}, {aImmo, 'I'}, {aPlaq, 'C'}, {aPaie, 'P'}};
  for (const auto& [appli, lettre] : lettresApplis)
    if (Applis.count(appli) != 0 && lettres.find(lettre) == std::string::npos) lettres += lettre;
  if (lettres == avant) return;
  // The edit applies to the row on which FindKey left the table, so nothing may move the cursor in
  // between.
  table.Edit();
  table.FieldByName("DOS_APPLI").SetAsString(lettres);
  table.Post();
}

TAppli ObtenirApplisDossier(const std::string& CodeCab, const std::string& CodeDos) {
  return KELDossier::ObtenirApplisDepuisCodeDos(CodeCab, CodeDos);
}

// ---- Mail ---------------------------------------------------------------------------------------------------------

void DefinirMessagerie(std::shared_ptr<IMessagerie> NouvelleMessagerie) {
  Etat().Messagerie = std::move(NouvelleMessagerie);
}

bool VerifierEmailValide(const std::string& Email, bool AfficherMsgDefaut) {
  static const TExpressionReguliere motif(R"(^[\w\.-]+@[a-zA-Z\d\.-]+\.[a-zA-Z]{2,}$)");
  std::string reste = Email;
  while (!reste.empty()) {
    const std::string adresse = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (adresse.empty() || motif.Correspond(adresse)) continue;
    if (AfficherMsgDefaut) KelMessageDlg::Afficher("L'adresse : " + adresse + " est invalide.", mtError, mbOKSeul);
    return false;
  }
  return true;
}

bool EnvoyerEmail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps, bool Verifier,
                  const std::vector<std::string>& Fichiers) {
  // Passing true means the user has already seen which address is wrong when false comes back.
  if (Verifier && !VerifierEmailValide(Adresse, true)) return false;
  IMessagerie& messagerie = Messagerie();
  // The choice is made once: a failure of the suite's program is returned as it is, with no second
  // attempt through the desktop client.
  if (messagerie.ClientSuiteDisponible()) return messagerie.EnvoyerParClientSuite(Adresse, Sujet, Corps, Fichiers);
  return messagerie.EnvoyerParClientBureau(Adresse, Sujet, Corps, Fichiers);
}

bool EnvoyerEmail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps, bool Verifier,
                  const std::string& Fichier) {
  // The explicit vector selects the other overload, and an empty name becomes an empty list, not a
  // list holding one empty name.
  return EnvoyerEmail(Adresse, Sujet, Corps, Verifier,
                      Fichier.empty() ? std::vector<std::string>() : std::vector<std::string>{Fichier});
}

}  // namespace kel
