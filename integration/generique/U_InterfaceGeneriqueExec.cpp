/*
 * Drives the import of another package's files through a generic interface, from the choice of the
 * interface to the update of the dossier. The choices are gathered from the firm and dossier
 * databases into a temporary table, then into FChoix, where FCourant marks the current one;
 * opening it checks its definitions and proposes files and a date. Importer then checks the files,
 * asks for confirmation, runs ConvertirFichiers inside the wait window to produce the interchange
 * file CheminIn, and has that file imported. ValideInterface carries the outcome of the conversion
 * back to Importer, and FLignesSourceIN the link to the lines of the user's file. Afficher or
 * ChoisirInterface must have set a current interface before Importer can do anything.
 */
#include "integration/generique/U_InterfaceGeneriqueExec.h"

#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

std::string LitteralInterface(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// A comment as stored, less one trailing NUL.
std::string SansNulFinal(std::string Texte) {
  if (!Texte.empty() && Texte.back() == '\0') Texte.pop_back();
  return Texte;
}

// An interface has its own subkey, CleRegistre\ABC for the code ABC; an empty code gives the
// common key itself.
std::string SectionRegistre(const std::string& Code) {
  return Code.empty() ? std::string(TInterfaceGeneriqueExec::CleRegistre)
                      : std::string(TInterfaceGeneriqueExec::CleRegistre) + "\\" + Code;
}

void SupprimerFichierGenerique(const std::string& Fichier) {
  std::error_code erreur;
  // The overload with an error code does not throw when the file is missing or cannot be removed,
  // so a failed deletion goes unreported and the import carries on.
  std::filesystem::remove(KELFichier::TrouverSansCasse(Fichier), erreur);
}

}  // namespace

// An origin other than OrigineGeneral leads to the dossier database. The definitions of a choice
// must be read through this base, since the same numbers may exist in both.
std::string TInterfaceGeneriqueChoix::Base() const {
  return Origine == TInterfaceGeneriqueExec::OrigineGeneral ? "DB_C_COMPTA" : "DB_D_COMPTA";
}

TInterfaceGeneriqueExec::TInterfaceGeneriqueExec(TEffacementGenerique& Effacement)
    : Effacement(Effacement), Convertir(&ConvertirInterfaceGenerique) {
  // Reads the last paths used, so the two fields are filled before an interface is chosen;
  // AffichageOnglets reads them again under the chosen interface's code.
  FichierBalance = LireRegistre(CodeInterface, "FichierBal");
  FichierJournaux = LireRegistre(CodeInterface, "FichierJx");
}

std::string TInterfaceGeneriqueExec::LireRegistre(const std::string& Section, const std::string& Valeur) {
  const std::string lu = KELRegistre::Lire(HKEY_CURRENT_USER, SectionRegistre(Section), Valeur);
  // A value that was not stored reads as empty and gives way to the folder of CheminBureau.
  return lu.empty() ? KELChemin::CheminBureau() : lu;
}

// Both fields get the same path, whichever layout the interface turns out to have. The flag keeps
// ChoisirInterface from calling AffichageOnglets, which would put the registry's paths over this
// one.
void TInterfaceGeneriqueExec::PredefinirChemin(const std::string& CheminFichierImport) {
  CheminImportPredefini = true;
  FichierBalance = CheminFichierImport;
  FichierJournaux = CheminFichierImport;
}

// Returns copies in the order of FChoix, that is by code, then origin.
std::vector<TInterfaceGeneriqueChoix> TInterfaceGeneriqueExec::ChoixFiltres() const {
  std::vector<TInterfaceGeneriqueChoix> filtres;
  for (const TInterfaceGeneriqueChoix& c : FChoix)
    if (!FFiltreDossier || c.Origine == OrigineDossier) filtres.push_back(c);
  return filtres;
}

// The pointer goes into FChoix and dies when RemplirChoixInterface fills the list again. It is
// null while nothing is chosen, so callers test it or rely on an earlier test.
const TInterfaceGeneriqueChoix* TInterfaceGeneriqueExec::InterfaceCourante() const {
  return FCourant >= 0 && FCourant < static_cast<int>(FChoix.size()) ? &FChoix[FCourant] : nullptr;
}

std::string TInterfaceGeneriqueExec::LibelleInterface() const {
  const TInterfaceGeneriqueChoix* c = InterfaceCourante();
  return c != nullptr ? c->Libelle : std::string();
}

std::string TInterfaceGeneriqueExec::HintCommentaire() const {
  const TInterfaceGeneriqueChoix* c = InterfaceCourante();
  // Trim serves the test alone: a comment that is not blank is shown as stored.
  return c == nullptr || Trim(c->Commentaire).empty() ? std::string(SansCommentaire) : c->Commentaire;
}

// TMP_INTERFACE is made anew; a dossier interface whose code a firm interface has is not listed.
void TInterfaceGeneriqueExec::RemplirChoixInterface() {
  DataModuleBDDCommun().RafraichirDBTemp();
  // The table of an earlier opening has to go first, or CREATE TABLE would fail on the existing
  // name.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_INTERFACE");
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(*temp,
                      "CREATE TABLE TMP_INTERFACE (INT_CODE TEXT(32), INT_LIB TEXT(128), INT_ORIGINE TEXT(10), IB_CODE "
                      "INTEGER, IE_CODE INTEGER, INT_COMMENTAIRE MEMO)");
  KELBdd::ExecuterSQL(*temp, "CREATE INDEX primaryKey ON TMP_INTERFACE (INT_CODE, INT_ORIGINE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  const auto ajouter = [temp](const std::string& Base, const char* Origine) {
    std::unique_ptr<TKELQuery> lues =
        KELBdd::CreerRequete(Base, "SELECT INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_COMMENTAIRE FROM INTERFACE");
    for (; !lues->Eof(); lues->Next()) {
      const std::string code = lues->FieldByName("INT_CODE").AsString();
      // Looks for a row of general origin whatever base is being read. If the firm and the dossier
      // both have ABC, the dossier's ABC is passed over.
      if (KELBdd::ExisteClause("DB_TEMP", "TMP_INTERFACE",
                               "WHERE INT_CODE = " + LitteralInterface(code) +
                                   " AND INT_ORIGINE = " + LitteralInterface(OrigineGeneral)))
        continue;
      KELBdd::ExecuterSQL(
          *temp, Format("INSERT INTO TMP_INTERFACE (INT_CODE, INT_LIB, INT_ORIGINE, IB_CODE, IE_CODE, INT_COMMENTAIRE) "
                        "VALUES (%s, %s, %s, %d, %d, %s)",
                        LitteralInterface(code), LitteralInterface(lues->FieldByName("INT_LIB").AsString()),
                        LitteralInterface(Origine), lues->FieldByName("IB_CODE").AsInteger(),
                        lues->FieldByName("IE_CODE").AsInteger(),
                        LitteralInterface(SansNulFinal(lues->FieldByName("INT_COMMENTAIRE").AsString()))));
    }
  };
  // The order matters: the firm's interfaces must already be in the table when the dossier's are
  // compared with them. In company access the firm's are not read, so none of the dossier's is
  // hidden.
  if (!DataModuleBDDCommun().ModeAccesClient()) ajouter("DB_C_COMPTA", OrigineGeneral);
  ajouter("DB_D_COMPTA", OrigineDossier);

  // Filling the list again may move the rows, so the old FCourant no longer means anything until
  // ChoisirInterface sets it; Afficher does this right after.
  FChoix.clear();
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(
      "DB_TEMP", "SELECT * FROM TMP_INTERFACE ORDER BY INT_CODE, INT_ORIGINE");
  for (; !lignes->Eof(); lignes->Next()) {
    TInterfaceGeneriqueChoix c;
    c.Code = lignes->FieldByName("INT_CODE").AsString();
    c.Libelle = lignes->FieldByName("INT_LIB").AsString();
    c.Origine = lignes->FieldByName("INT_ORIGINE").AsString();
    c.IbCode = lignes->FieldByName("IB_CODE").AsInteger();
    c.IeCode = lignes->FieldByName("IE_CODE").AsInteger();
    c.Commentaire = lignes->FieldByName("INT_COMMENTAIRE").AsString();
    FChoix.push_back(std::move(c));
  }
}

// Starts with the dossier's own interfaces and widens to the firm's when the dossier has none.
// Returns false, after a message, when nothing can be run; a true result means that an interface
// is open and that the fiscal year's bounds are set.
bool TInterfaceGeneriqueExec::Afficher() {
  AfficherGeneralVisible = !DataModuleBDDCommun().ModeAccesClient();
  RemplirChoixInterface();
  FFiltreDossier = true;
  if (ChoixFiltres().empty()) {
    FFiltreDossier = false;
    // In company access only the dossier's own interfaces may run.
    if (FChoix.empty() || DataModuleBDDCommun().ModeAccesClient()) {
      KelMessageDlg::Afficher(MessageAucuneInterface, mtInformation, mbOKSeul);
      FCourant = -1;
      return false;
    }
  }
  AfficherGeneral = !FFiltreDossier;
  // The box that shows the general interfaces can be changed just when the dossier has interfaces
  // of its own; otherwise the full list is the sole one with rows.
  AfficherGeneralActif = FFiltreDossier;
  // The first row the filter lets through, in key order.
  const std::vector<TInterfaceGeneriqueChoix> filtres = ChoixFiltres();
  // May raise EGestion when the definitions of that first interface are incomplete, and the lines
  // below are then not reached.
  ChoisirInterface(filtres.front().Code, filtres.front().Origine);
  // These bounds decide in ConvertirFichiers whether a balance date is kept, replaced or sent to
  // the archived balance.
  DateDebEx = DebutExercice();
  DateFinEx = FinExercice();
  AdapterLongueurBalance = false;
  AdapterLongueurJournaux = false;
  return true;
}

// Changes the filter alone: the current interface stays as it is until ChoisirInterface is called.
void TInterfaceGeneriqueExec::AppliquerFiltre() { FFiltreDossier = !AfficherGeneral; }

// The pair of code and origin identifies a row, being the primary key of TMP_INTERFACE. An unknown
// pair leaves no current interface and raises EGestion.
void TInterfaceGeneriqueExec::ChoisirInterface(const std::string& Code, const std::string& Origine) {
  FCourant = -1;
  for (size_t i = 0; i < FChoix.size(); ++i)
    if (FChoix[i].Code == Code && FChoix[i].Origine == Origine) FCourant = static_cast<int>(i);
  if (FCourant < 0) throw EGestion(MessageParametrage);
  // Must be set before AffichageOnglets, which reads the paths under this code in the registry.
  CodeInterface = FChoix[FCourant].Code;
  OuvrirInterface();
  if (!CheminImportPredefini) AffichageOnglets();
}

// Checks that what the choice refers to is still there: the interface row, then the entries
// layout, then the balance layout. A layout code of 0 is not looked up, and the first failure
// skips the later checks.
void TInterfaceGeneriqueExec::OuvrirInterface() {
  const TInterfaceGeneriqueChoix& c = FChoix[FCourant];
  const std::string base = c.Base();
  bool trouve = false;
  {
    std::unique_ptr<TKELQuery> interface = KELBdd::CreerRequete(
        base, "SELECT INT_RAZ_FICHIERS FROM INTERFACE WHERE INT_CODE = " + LitteralInterface(c.Code));
    trouve = !interface->Eof();
    // Kept for the end of Importer, where it decides whether the user's source files are deleted.
    if (trouve) FRazFichiers = interface->FieldByName("INT_RAZ_FICHIERS").AsBoolean();
  }
  if (trouve && c.IeCode != 0)
    trouve = KELBdd::ExisteClause(base, "INTERFACE_ECRITURE", Format("WHERE IE_CODE = %d", c.IeCode));
  // Reset first, so an interface without a balance layout does not inherit the date of the one
  // opened before it.
  FDateImportBalance = 0;
  if (trouve && c.IbCode != 0) {
    std::unique_ptr<TKELQuery> balance = KELBdd::CreerRequete(
        base, Format("SELECT IB_DATE_IMPORT FROM INTERFACE_BALANCE WHERE IB_CODE = %d", c.IbCode));
    trouve = !balance->Eof();
    if (trouve) FDateImportBalance = balance->FieldByName("IB_DATE_IMPORT").AsDateTime();
  }
  if (!trouve) {
    FCourant = FChoix.empty() ? -1 : 0;
    throw EGestion(MessageParametrage);
  }
  // Stored as text for the input field; ConvertirFichiers turns it back into a date with
  // StrToDate.
  DateReprise = DateToStr(DateRepriseProposee());
}

// A date of 0 stands for no recorded balance import, and the end of the fiscal year is then
// proposed.
TDateTime TInterfaceGeneriqueExec::DateRepriseProposee() const {
  return FDateImportBalance != 0 ? FDateImportBalance : FinExercice();
}

// PageActive matters beyond the display: it selects the account length setting used and the
// options of the erase window. An interface with both layouts opens on the balance page.
void TInterfaceGeneriqueExec::AffichageOnglets() {
  const TInterfaceGeneriqueChoix& c = FChoix[FCourant];
  if (c.AvecBalance() && c.AvecEcritures()) {
    CaptionOngletBalance = "Balances";
    OngletBalanceVisible = OngletJournauxVisible = true;
    FichierBalance = LireRegistre(CodeInterface, "FichierBal");
    FichierJournaux = LireRegistre(CodeInterface, "FichierJx");
    PageActive = PageBalance;
    CodeJournalVisible = false;
  } else if (c.AvecBalance()) {
    CaptionOngletBalance = "Balances";
    OngletBalanceVisible = true;
    OngletJournauxVisible = false;
    FichierBalance = LireRegistre(CodeInterface, "FichierBal");
    PageActive = PageBalance;
    CodeJournalVisible = true;
  } else if (c.AvecEcritures()) {
    OngletJournauxVisible = true;
    OngletBalanceVisible = false;
    CaptionOngletBalance.clear();
    FichierJournaux = LireRegistre(CodeInterface, "FichierJx");
    PageActive = PageJournaux;
  }
}

// With both layouts one named file is enough, but a named file must exist: a balance alone passes,
// a balance with a journal path that leads nowhere does not. With a single layout its own file is
// required, and the other field is ignored.
void TInterfaceGeneriqueExec::ExistanceFichier() {
  Valide = false;
  const TInterfaceGeneriqueChoix* c = InterfaceCourante();
  if (c == nullptr) return;
  const bool balance = !FichierBalance.empty(), journaux = !FichierJournaux.empty();
  if (c->AvecBalance() && c->AvecEcritures()) {
    if (balance && journaux)
      Valide = KELFichier::Existe(FichierBalance) && KELFichier::Existe(FichierJournaux);
    else if (journaux)
      Valide = KELFichier::Existe(FichierJournaux);
    else if (balance)
      Valide = KELFichier::Existe(FichierBalance);
  } else if (c->AvecBalance()) {
    Valide = balance && KELFichier::Existe(FichierBalance);
  } else if (c->AvecEcritures()) {
    Valide = journaux && KELFichier::Existe(FichierJournaux);
  }
  // CheminIn is set just for a valid choice. Its name is built from the firm and dossier codes, so
  // two dossiers do not share an interchange file in the user's temporary folder.
  if (Valide)
    CheminIn = dal::Joindre(KELChemin::GetCheminTempUtilisateur(),
                            NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + "In");
}

int TInterfaceGeneriqueExec::Confirmer(const std::string& Message) {
  return KelMessageDlg::Afficher(Message, mtConfirmation, mbYesNo);
}

namespace {
// The erase window through the modal runner; the window itself is the user-interface library's, which
// replaces this hook.
class TFormeEffacement : public IFormeModale {
public:
  std::string NomForme() const override { return "FormInterfGenEffacement"; }
  int ExecuterModal() override { return mrCancel; }
};
}  // namespace

int TInterfaceGeneriqueExec::ExecuterEffacement() {
  TFormeEffacement forme;
  return KELModal::Executer(forme);
}

// The answer counts here: mrOk lets the import go on despite the messages. AfficherErreurs shows
// the same window after the import and ignores the answer.
int TInterfaceGeneriqueExec::ExecuterErreursConversion() { return FormErreurs.AfficherModal(); }

void TInterfaceGeneriqueExec::AfficherErreurs() { FormErreurs.AfficherModal(); }

void TInterfaceGeneriqueExec::ImporterIN(TImportationComptaVelta& Importation) { Importation.Executer(); }

// Returns ImportArrete when the run stops at a check, at the confirmation or on an abort during
// the conversion. A refusal in the erase or error window is not such a stop: nothing is imported,
// but the paths are stored, the balance is rebuilt and the result is ImportFerme.
TInterfaceGeneriqueExec::TIssue TInterfaceGeneriqueExec::Importer() {
  FormErreurs.Liste().Vider();
  ErreursMontantsInvalides.clear();
  // Sets both Valide and CheminIn, which the conversion and the import below depend on.
  ExistanceFichier();
  if (!Valide) {
    KelMessageDlg::Afficher(MessageFichierInexistant, mtWarning, mbOKSeul);
    return ImportArrete;
  }
  // A file marked UTF-8 whose text is of a code page would be read with the mark's bytes and wrong letters:
  // refused before anything is asked or erased.
  if (const TInterfaceGeneriqueChoix* choix = InterfaceCourante()) {
    // Pairs each layout with its file, so the leftover path of a layout the interface lacks is not
    // tested.
    for (const auto& [avec, fichier] : {std::pair{choix->AvecEcritures(), &FichierJournaux},
                                        std::pair{choix->AvecBalance(), &FichierBalance}})
      if (avec && !fichier->empty() && TLecteurIN::MarqueUTF8NonUTF8(*fichier)) {
        KelMessageDlg::Afficher(MessageFichierUTF8(KELFichier::TrouverSansCasse(*fichier), AttenduANSI), mtError,
                                mbOKSeul);
        return ImportArrete;
      }
  }
  if (Confirmer(MessageConfirmation) != mrYes) return ImportArrete;
  // The pointer cannot be null here, since ExistanceFichier sets Valide just for a current
  // interface. The copy keeps the rest of the run independent of later changes to FChoix or
  // FCourant.
  const TInterfaceGeneriqueChoix interface = *InterfaceCourante();

  // On the balance page or when history is taken over, the user has to decide about earlier data,
  // so the option is open with nothing preselected. Otherwise it is fixed on NePasEffacer.
  if (PageActive == PageBalance || RepriseHistorique) {
    Effacement.ChoixAnterieurs = TEffacementGenerique::Aucun;
    Effacement.AnterieursActif = true;
  } else {
    Effacement.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
    Effacement.AnterieursActif = false;
  }
  // Company access skips the erase window altogether, the left operand being enough to go on.
  const bool poursuivre = DataModuleBDDCommun().ModeAccesClient() || ExecuterEffacement() == mrOk;
  if (poursuivre) {
    TAttente attente("AttenteTrtFichier");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    // The handler must be attached before Executer, which runs the conversion through it.
    attente.SurTraitement = [this](TAttente* Sender) { ConvertirFichiers(Sender); };
    try {
      attente.Executer();
    } catch (const EAbort&) {
      return ImportArrete;  // reported by the wait window
    }
    // Set by ConvertirFichiers: false when the messages were refused or when the interface has no
    // layout.
    if (ValideInterface) {
      {
        TImportationComptaVelta importation;
        // The same choice by page as in ConvertirFichiers, so the conversion and the import follow
        // the same length setting.
        importation.SetLimiterCodeComptes(PageActive == PageBalance ? AdapterLongueurBalance : AdapterLongueurJournaux);
        importation.SetFichier(CheminIn);
        importation.SetRepriseLibelle(RemplacerIntitules && interface.AvecBalance());
        importation.SetRepAnalytique(true);
        importation.SetErreurs(&FormErreurs.Liste());
        // Its messages name the lines of the user's file.
        importation.SetLignesSource(FLignesSourceIN);
        ImporterIN(importation);
      }
      // The lines skipped for their amounts are added after the import's own messages, below a
      // blank line and a heading, so a single window shows everything.
      if (!ErreursMontantsInvalides.empty()) {
        FormErreurs.Liste().Ajouter("");
        FormErreurs.Liste().Ajouter(MessageLignesIgnorees);
        for (const std::string& ligne : ErreursMontantsInvalides) FormErreurs.Liste().Ajouter(ligne);
      }
      if (!FormErreurs.Liste().EstVide()) AfficherErreurs();
      // Comes after the inner block, so the importation object that was given this path no longer
      // exists when the file is removed.
      SupprimerFichierGenerique(CheminIn);
      if (FRazFichiers) SupprimerFichiersSource(interface);
    }
  }
  // Reached even when the import was refused in a window, so the chosen paths come back the next
  // time this interface is opened.
  if (interface.AvecEcritures())
    KELRegistre::Ecrire(HKEY_CURRENT_USER, SectionRegistre(CodeInterface), "FichierJx", FichierJournaux);
  if (interface.AvecBalance())
    KELRegistre::Ecrire(HKEY_CURRENT_USER, SectionRegistre(CodeInterface), "FichierBal", FichierBalance);
  ControlerComptes();
  ReconstruireBalanceDossier();
  return ImportFerme;
}

// Only the files of the layouts the interface has, and a file named in both fields once.
void TInterfaceGeneriqueExec::SupprimerFichiersSource(const TInterfaceGeneriqueChoix& Interface) {
  if (Interface.AvecBalance() && !CheminBalance.empty()) SupprimerFichierGenerique(CheminBalance);
  // The comparison is needed because both fields may name one file, as after PredefinirChemin; it
  // has then been removed by the line above.
  if (Interface.AvecEcritures() && !CheminJournaux.empty() && CheminJournaux != CheminBalance)
    SupprimerFichierGenerique(CheminJournaux);
}

// Runs inside the wait window and leaves its result in ValideInterface. The paths and the source
// line table are cleared first, because Importer uses them afterwards and must not see those of an
// earlier run.
void TInterfaceGeneriqueExec::ConvertirFichiers(TAttente* Attente) {
  FormErreurs.Caption = Caption;
  CheminBalance.clear();
  CheminJournaux.clear();
  // False until the very end, so an exception or the early return below leaves nothing to import.
  ValideInterface = false;
  const TInterfaceGeneriqueChoix interface = *InterfaceCourante();
  const bool adapter = PageActive == PageBalance ? AdapterLongueurBalance : AdapterLongueurJournaux;
  FLignesSourceIN.clear();
  TConversionGenerique base;
  base.CheminIn = CheminIn;
  base.LignesSource = &FLignesSourceIN;
  base.CodeJournal = CodeJournal;
  // -1 stands for account codes left at their own length.
  base.LgCpt = adapter ? LongueurCompteDossier() : -1;
  base.PiecesJointes = ReprisePiecesJointes;
  TDateTime d = 0;
  if (interface.AvecBalance()) d = StrToDate(DateReprise);  // a field that is no date stops the conversion
  const auto convertir = [&](TConversionGenerique c) {
    Convertir(interface, c, FormErreurs.Liste(), ErreursMontantsInvalides, Attente);
  };

  if (interface.AvecBalance() && interface.AvecEcritures()) {
    CheminBalance = FichierBalance;
    CheminJournaux = FichierJournaux;
    // With both layouts a date outside the fiscal year, or none, becomes DateFinEx without a
    // message: one day before DateDebEx and one day after DateFinEx end up the same.
    if (d < DateDebEx || d > DateFinEx || d == 0) d = DateFinEx;
    if (!CheminBalance.empty()) {
      TConversionGenerique c = base;
      c.Genre = TConversionGenerique::Balance;
      c.Source = CheminBalance;
      c.Date = d;
      convertir(c);
    }
    if (!CheminJournaux.empty()) {
      TConversionGenerique c = base;
      c.Genre = TConversionGenerique::EcrituresReprise;
      c.Source = CheminJournaux;
      // Both conversions share CheminIn, so the entries ask for a rewrite just when no balance was
      // converted before them.
      c.Reecrire = CheminBalance.empty();
      c.RepriseHistorique = RepriseHistorique;
      convertir(c);
    }
  } else if (interface.AvecEcritures()) {
    CheminJournaux = FichierJournaux;
    TConversionGenerique c = base;
    c.Source = CheminJournaux;
    // The answer of the erase window selects the converter: erasing earlier data calls for the
    // takeover of entries, otherwise the ordinary conversion runs.
    if (Effacement.EffacerAnteriorite()) {
      c.Genre = TConversionGenerique::EcrituresReprise;
      c.RepriseHistorique = RepriseHistorique;
    } else {
      c.Genre = TConversionGenerique::Ecritures;
      c.ModeHistorique = 0;
    }
    convertir(c);
  } else if (interface.AvecBalance()) {
    CheminBalance = FichierBalance;
    TConversionGenerique c = base;
    c.Source = CheminBalance;
    // Three outcomes for a balance alone: past DateFinEx, the date is brought back to it; 0
    // becomes DateDebEx; a real date before DateDebEx goes to the archived balance unchanged. The
    // test for 0 is needed because 0 is also below DateDebEx. The two corrections add a message,
    // so the user has to accept them in the error window below.
    if (d >= DateDebEx || d == 0) {
      if (d > DateFinEx) {
        FormErreurs.Liste().Ajouter(MessageDatePosterieure);
        d = DateFinEx;
      } else if (d == 0) {
        FormErreurs.Liste().Ajouter(MessageDateVide);
        d = DateDebEx;
      }
      c.Genre = TConversionGenerique::Balance;
      // Set in this case alone; with both layouts the field keeps its default, the entries coming
      // from their own file.
      c.AvecEcritures = true;
    } else {
      c.Genre = TConversionGenerique::BalanceArchivee;
    }
    c.Date = d;
    convertir(c);
  } else {
    KelMessageDlg::Afficher(MessageAucunType, mtWarning, mbOKSeul);
    return;
  }
  if (!FormErreurs.Liste().EstVide()) {
    // A single message is enough to ask: the import goes on just if the user accepts with OK.
    ValideInterface = ExecuterErreursConversion() == mrOk;
  } else {
    ValideInterface = true;
  }
}

}  // namespace kel
