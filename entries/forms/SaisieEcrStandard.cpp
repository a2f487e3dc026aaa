// The standard entry form's behaviour without windows (see the header).
#include "entries/forms/SaisieEcrStandard.h"

#include <algorithm>

#include "accounting/Analytique.h"
#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/engine/ThreadBalanceCpt.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/ModifDteJnl.h"
#include "platformlink/NomDocumentJournal.h"
#include "platformlink/U_PlateformeAgreee.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/UtilsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "vat/InformationsTVA.h"
#include "vat/cashbasis/UtilsTVAEncais.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

namespace {

// Indexed by the month minus one: PeriodeValide checks the range 1 to 12 first, so month 8 reads
// index 7, "Août".
const char* const NomsMois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
// The day limit of each month at field level: February takes 29 whatever the year (the generator checks the date).
const int32_t JoursMaxMois[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Piece number that marks the balancing line. AjouterLigneReequilibrage writes it,
// RetirerLigneReequilibrage looks for it together with account 471, and the posting compares with
// it so that it does not become the journal's last piece.
const char* const PieceReequilibrage = "********";

std::string DeuxChiffres(int32_t n) { return Format("%.2d", n); }

void AvertirSaisie(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

void SoldeBalance(const std::string& Compte, Currency& SoldeN, Currency& SoldeNP1) {
  UtilsSaisie::SoldeBalance(Compte, SoldeN, SoldeNP1);
}

}  // namespace

// The view is held by reference and must outlive the form. FQuery starts on a selection that
// ChargerListeEcritures replaces with the list's own SQL. The wait window calls back into this
// object through a captured pointer, which holds because the form owns the window.
TSaisieEcrStandard::TSaisieEcrStandard(IVueSaisieEcr& Vue)
    : FVue(Vue), FGenererEcriture(std::make_unique<TGenererEcriture>()),
      FQuery(KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = 0", false)),
      FAttenteValider(std::make_unique<TAttente>("AttenteValider")),
      FCompteurHT(std::make_unique<TGestionCompteurHTJet>()) {
  FAttenteValider->SetTexte("Validation en cours...");
  FAttenteValider->SurTraitement = [this](TAttente* Sender) { AttenteValiderSurTraitement(Sender); };
}

TSaisieEcrStandard::~TSaisieEcrStandard() = default;

TKELTable& TSaisieEcrStandard::TableJournal() const { return *DataModuleBDDCompta().TableJOURNAL(); }

// A search as much as a test: FindKey moves the shared journal table to FJournal. Methods call it
// before reading a field of TableJournal, and a true result means that the table is on the right
// row. An empty code is false without a search.
bool TSaisieEcrStandard::JournalTrouve() const {
  TKELTable& j = TableJournal();
  return !FJournal.empty() && j.FindKey({Variant(FJournal)});
}

// Slip mode is a JNL_TYPE beginning with 'B'. Without a journal the answer is false, the same as
// for piece mode, so a caller that must tell the two apart tests JournalTrouve as well.
bool TSaisieEcrStandard::ModeBordereau() const {
  return JournalTrouve() && TableJournal().FieldByName("JNL_TYPE").AsString().rfind('B', 0) == 0;
}

// Gives -1 when no journal is found, a value that callers use to skip the rules tied to a nature.
int32_t TSaisieEcrStandard::NatureJournal() const {
  return JournalTrouve() ? TableJournal().FieldByName("JNL_NATURE").AsInteger() : -1;
}

// ---- Captions ------------------------------------------------------------------------------------------------------

std::string TSaisieEcrStandard::LegendeJournal() const {
  if (!JournalTrouve()) return std::string();
  // The parts are joined as far as they are filled. Code AC, label Achats, last month 3 of 2024
  // and last piece 0012 give "AC - Achats. Der. saisie: 03/2024-0012"; a lock date adds its own
  // ending.
  TKELTable& j = TableJournal();
  std::string s = j.FieldByName("JNL_CODE").AsString() + " - " + j.FieldByName("JNL_LIB").AsString();
  if (j.FieldByName("JNL_DER_MOIS").AsInteger() > 0)
    s += ". Der. saisie: " + DeuxChiffres(j.FieldByName("JNL_DER_MOIS").AsInteger()) + "/" +
         std::to_string(j.FieldByName("JNL_DER_ANNEE").AsInteger());
  if (!j.FieldByName("JNL_DER_PIECE").AsString().empty()) s += "-" + j.FieldByName("JNL_DER_PIECE").AsString();
  if (j.FieldByName("JNL_DATE_BLOQ").AsDateTime() != 0)
    s += " - Bloqué jusqu'au " + DateToStr(j.FieldByName("JNL_DATE_BLOQ").AsDateTime());
  return s;
}

std::string TSaisieEcrStandard::TitreFormulaire() const {
  if (!JournalTrouve()) return TitreDossier();
  return (ModeBordereau() ? "Saisie en mode bordereau - " : "Saisie en mode pièce - ") + TitreDossier();
}

std::string TSaisieEcrStandard::TitreDossier() {
  std::string s = RepertoireDossierEnCours() + " " + NomDossier() + " - Exercice du " + DateToStr(DebutExercice()) + " au " +
       DateToStr(FinExercice());
  if (!DossierNonExprimeEnEuro())
    s += " (dossier exprimé en " + LibelleMonnaie(MonnaieDossier()) + ")";
  return s;
}

std::vector<int32_t> TSaisieEcrStandard::AnneesProposees() { return AnneesExerciceEtSuivante(); }

// Codes and Libelles run in parallel: the same index is the same journal in both. A journal closed
// to the company's access is left out of both, so positions here are not those of the table.
void TSaisieEcrStandard::ListeJournaux(std::vector<std::string>& Codes, std::vector<std::string>& Libelles) {
  Codes.clear();
  Libelles.clear();
  TKELTable& j = *DataModuleBDDCompta().TableJOURNAL();
  // The walk uses the table the rest of the form reads its journal from. The bookmark puts it back
  // on its row; without it the current journal's settings would be read from wherever the loop
  // ended.
  const TBookmark b = j.GetBookmark();
  for (j.First(); !j.Eof(); j.Next()) {
    const std::string code = j.FieldByName("JNL_CODE").AsString();
    if (JournalInterditAccesEntreprise(code, false)) continue;
    std::string lib = j.FieldByName("JNL_LIB").AsString();
    if (j.FieldByName("JNL_DER_MOIS").AsInteger() >= 1)
      lib += " (" + DeuxChiffres(j.FieldByName("JNL_DER_MOIS").AsInteger()) + "/" +
             std::to_string(j.FieldByName("JNL_DER_ANNEE").AsInteger()) + ")";
    Codes.push_back(code);
    Libelles.push_back(lib);
  }
  if (j.BookmarkValid(b)) j.GotoBookmark(b);
}

// ---- Current account and treasury --------------------------------------------------------------------------------

void TSaisieEcrStandard::AffecterCompteCourant(const std::string& Compte) {
  // An empty or unknown account is allowed: the label is then empty and the count zero, which is
  // how InitialiserSaisieEcriture clears the display with "".
  FCompteCourant = Trim(Compte);
  std::string libelle;
  int32_t notes = 0;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!FCompteCourant.empty() && comptes.FindKey({Variant(FCompteCourant)})) {
    libelle = comptes.FieldByName("CPT_LIB").AsString();
    // Notes are stored per exercise, 10 for the next one and 0 for the current one, so the count
    // depends on the period last accepted by PeriodeValide. The two tables are added: 2 notes and
    // 1 calculation note show 3.
    const int32_t exercice = FSaisieNP1 ? 10 : 0;
    const std::string compte = KELValSQLJet::Instance().Texte(FCompteCourant);
    for (const std::string& requete :
         {Format("SELECT COUNT(*) AS NB FROM NOTES_COMPTE WHERE CPT_CODE = %s AND NC_TYP = 0 AND NC_EXE = %d", compte,
                 exercice),
          Format("SELECT COUNT(*) AS NB FROM NOTES_CAL_COMPTE WHERE CPT_CODE = %s AND NCC_EXE = %d", compte, exercice)}) {
      std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete("DB_D_COMPTA", requete, true));
      if (!q->Eof()) notes += q->FieldByName("NB").AsInteger();
    }
  }
  FVue.AfficherCompteCourant(libelle, notes);
  MajImagesTiers();
  AfficherSoldeCompteCourant();
}

// No balance thread counts as available, just as a suspended one does; a thread still at work
// makes the view wait.
bool TSaisieEcrStandard::SoldeCompteDisponible() const {
  TThreadBalanceCpt* balance = FGenererEcriture->GetThreadBalanceCpt();
  return balance == nullptr || balance->ThreadSuspendu();
}

void TSaisieEcrStandard::AfficherSoldeCompteCourant() {
  // The balance table is not read while the balance thread is still writing it: the view polls until it is idle.
  if (SoldeCompteDisponible()) FVue.AfficherSoldeCompte(SoldeCompteCourant());
  else FVue.AttendreSoldeCompte();
}

Currency TSaisieEcrStandard::SoldeCompteCourant() const {
  Currency n, np1;
  SoldeBalance(FCompteCourant, n, np1);
  // With simulation entries in the dossier the second figure is shown alone, otherwise both are
  // added: 100.00 and 20.00 show 20.00 in the first case and 120.00 in the second.
  return FSimulation ? np1 : n + np1;
}

// A line's debit minus credit in the dossier's currency, at the first day of the entry's month.
Currency TSaisieEcrStandard::MouvementDossier(const TLigneEcriture& Ligne) const {
  const Currency m = Ligne.LE_DEB_ORG - Ligne.LE_CRE_ORG;
  const char dossier = MonnaieDossier();
  // The amount is returned untouched when the currencies agree or when it is zero. Between 'E' and
  // 'F' the franc-euro conversion is used and the line's rate plays no part. Any other pair
  // multiplies by the rate and rounds: 100.00 at 0.85 gives 85.00.
  if (FMonnaie == dossier || m.Brut() == 0) return m;
  if ((FMonnaie == 'E' || FMonnaie == 'F') && (dossier == 'E' || dossier == 'F'))
    return ConvertirFrancEuro(dossier, m, FMois >= 1 ? EncodeDate(FAnnee, FMois, 1) : 0);
  return KELFormater::ArrondiMonnetaire(m.EnDouble() * Ligne.LE_TAUX);
}

// Needs a treasury journal with an account in JNL_CF0. A true result also leaves the journal table
// on its row, so callers read JNL_CF0 straight after.
bool TSaisieEcrStandard::TresorerieVisible() const {
  return JournalTrouve() && NatureJournal() == njTresorerie &&
         !Trim(TableJournal().FieldByName("JNL_CF0").AsString()).empty();
}

// ---- Journal -------------------------------------------------------------------------------------------------------

void TSaisieEcrStandard::SetJournal(const std::string& Code) {
  FAncienJnl = FJournal;
  // FJournal is set before the search because JournalTrouve looks for FJournal. Once found, it is
  // taken again from the table so that the code is held as stored there. An unknown code empties
  // the field and the journal's captions.
  FJournal = Trim(Code);
  if (!JournalTrouve()) {
    FJournal.clear();
    FVue.DefinirTexte(zseJournal, "");
    FVue.AfficherJournal("", false);
    FVue.AfficherExtournable(false, false);
    return;
  }
  TKELTable& j = TableJournal();
  FJournal = j.FieldByName("JNL_CODE").AsString();
  FVue.DefinirTexte(zseJournal, FJournal);
  FVue.AfficherJournal(LegendeJournal(), j.FieldByName("JNL_DATE_BLOQ").AsDateTime() != 0);
  FVue.AfficherTitre(TitreFormulaire());
  FVue.AfficherExtournable(j.FieldByName("JNL_NATURE").AsInteger() == njODSituation,
                           j.FieldByName("JNL_EXT").AsBoolean());
  FVue.JournalCharge();
}

// Checks that a journal is given, exists and is open to the company, in that order, and keeps the
// first error. False leaves the focus on an emptied journal field, except while the form is
// closing.
bool TSaisieEcrStandard::ControlerJournalSaisi() {
  const std::string code = Trim(FVue.Texte(zseJournal));
  TKELTable& j = TableJournal();
  std::string erreur;
  if (code.empty())
    erreur = "Journal non renseigné !";
  else if (!j.FindKey({Variant(code)}))
    erreur = "Journal non existant !";
  else if (JournalInterditAccesEntreprise(code, false))
    erreur = Format("Ce journal n'est pas accessible sur %s !", "i-Volta");
  if (erreur.empty()) return true;
  // While the form closes no window is opened; the refusal is silent.
  if (FermetureEnCours) return false;
  if (!j.IsEmpty()) {
    AvertirSaisie(erreur + "\n" + "Veuillez choisir un journal dans la liste suivante.");
    std::string choisi = code;
    // A user of the company chooses among the journals open to it.
    if (FVue.ChoisirJournal(choisi, JournauxRestreintsAccesEntreprise()) && !choisi.empty()) {
      FVue.DefinirTexte(zseJournal, choisi);
      ChargerJournal();
      return true;
    }
  } else {
    AvertirSaisie(erreur + "\n" + "Aucun journal trouvé. Veuillez créer les journaux. " + "(Menu Fichiers -> Journaux)");
  }
  FVue.DefinirTexte(zseJournal, "");
  FVue.Focaliser(zseJournal);
  return false;
}

// Loads the journal in the field and, on a change of journal, its currency and last period.
// Without a valid code, everything drawn from the journal is emptied, the period included.
void TSaisieEcrStandard::ChargerJournal() {
  TKELTable& j = TableJournal();
  const std::string code = Trim(FVue.Texte(zseJournal));
  if (code.empty() || !j.FindKey({Variant(code)})) {
    FJournal.clear();
    FVue.AfficherJournal("", false);
    FVue.DefinirRechercheCompte(false);
    FVue.AfficherPanneauTVA(false);
    if (FMultiDevise) FVue.DefinirTexte(zseDevise, "");
    FVue.DefinirTexte(zseMois, "");
    FVue.DefinirTexte(zseAnnee, "");
    FVue.AfficherExtournable(false, false);
    return;
  }
  // Taken before FJournal is replaced: comparing the two is what tells a change of journal from a
  // simple reload.
  const std::string ancien = FJournal;
  FJournal = j.FieldByName("JNL_CODE").AsString();
  FVue.AfficherJournal(LegendeJournal(), j.FieldByName("JNL_DATE_BLOQ").AsDateTime() != 0);
  FVue.DefinirRechercheCompte(RechercheCompteJournal(j));
  // A journal whose VAT setting is not filled keeps its VAT field in view: the account's check names the setting.
  bool tva = true;
  try {
    tva = GestionTVAJournal(j);
  } catch (const EGestion&) {
  }
  FVue.AfficherPanneauTVA(tva);
  // The journal's currency and last period come only with a change of journal: the collaborator's own choice stays
  // (else each check of the period would take back the currency just chosen).
  if (FMultiDevise && FJournal != ancien) FVue.DefinirTexte(zseDevise, j.FieldByName("JNL_MON").AsString().substr(0, 1));
  if (FJournal != ancien) {
    // Emptied first, so a journal without a last year leaves the period blank instead of showing
    // the previous journal's. A last period of month 3, year 2024 fills "03" and "2024".
    FVue.DefinirTexte(zseMois, "");
    FVue.DefinirTexte(zseAnnee, "");
    // A document being keyed from its recognition is dated by the document, not by the journal's last period.
    if (!FSaisieReconnaissance && j.FieldByName("JNL_DER_ANNEE").AsInteger() != 0) {
      FVue.DefinirTexte(zseMois, DeuxChiffres(j.FieldByName("JNL_DER_MOIS").AsInteger()));
      FVue.DefinirTexte(zseAnnee, std::to_string(j.FieldByName("JNL_DER_ANNEE").AsInteger()));
    }
  }
  FVue.AfficherExtournable(j.FieldByName("JNL_NATURE").AsInteger() == njODSituation,
                           j.FieldByName("JNL_EXT").AsBoolean());
}

bool TSaisieEcrStandard::ValiderJournalSaisi() {
  const bool bon = !Trim(FVue.Texte(zseJournal)).empty() && ControlerJournalSaisi();
  if (bon) {
    // ChargerJournal must run before SetJournal. It recognises a change by comparing with
    // FJournal, which SetJournal replaces; the other way round, the new journal's currency and
    // last period would not be filled in.
    ChargerJournal();
    SetJournal(FVue.Texte(zseJournal));
    const std::string m = FVue.Texte(zseMois), a = FVue.Texte(zseAnnee);
    // The period and currency are taken over only when complete, and the test for an empty
    // currency protects the read of its first character. An incomplete period empties the list but
    // does not make the journal invalid: the result stays true.
    if (!m.empty() && !a.empty() && (!FMultiDevise || !FVue.Texte(zseDevise).empty()) && PeriodeValide(m, a)) {
      TryStrToInt(m, FMois);
      TryStrToInt(a, FAnnee);
      FMonnaie = FMultiDevise ? FVue.Texte(zseDevise)[0] : 'E';
    } else {
      ViderListeEcritures();
    }
  } else {
    // No journal chosen: no mode either, whatever journal was loaded before.
    FVue.AfficherTitre(TitreDossier());
    FVue.AfficherJournal("", false);
    FVue.AfficherExtournable(false, false);
    if (FMultiDevise) FVue.DefinirTexte(zseDevise, "");
    FVue.DefinirTexte(zseMois, "");
    FVue.DefinirTexte(zseAnnee, "");
    ViderListeEcritures();
  }
  return bon;
}

// ---- Period --------------------------------------------------------------------------------------------------------

bool TSaisieEcrStandard::PeriodeValide(const std::string& Mois, const std::string& Annee) {
  // More than a test: each call also sets FSaisieNP1 and the period caption, and a refused period
  // resets both. Callers sometimes use it for that effect and ignore the result.
  int32_t m = 0, a = 0;
  if (!TryStrToInt(Trim(Mois), m) || !TryStrToInt(Trim(Annee), a) || m < 1 || m > 12 || a < 1 || a > 9999) {
    FSaisieNP1 = false;
    FVue.AfficherPeriode("", false);
    return false;
  }
  // The month's last day is compared with the end of the exercise. For an exercise ending on
  // 31/12/2024, 12/2024 is in the current one and 01/2025 in the next.
  FSaisieNP1 = EncodeDate(a, m, KELDateHeure::NbJoursMois(m, a)) > FinExercice();
  FVue.AfficherPeriode(std::string(NomsMois[m - 1]) + " " + std::to_string(a), FSaisieNP1);
  return true;
}

// Changes the period from the frame. The journal is the open entry's own when it has one, else the
// form's, since the date control depends on it. A period in the next exercise (eeSupN) is accepted
// here without a question.
bool TSaisieEcrStandard::AppliquerPeriodeCadre(const std::string& Mois, const std::string& Annee) {
  TGenererEcriture& g = *FGenererEcriture;
  const TEcriture e = g.GetEcriture();
  const std::string journal = !Trim(e.JNL_CODE).empty() ? e.JNL_CODE : FJournal;
  int32_t m = 0, a = 0;
  TErreurEcriture d = eeDateIncorrecte;
  if (TryStrToInt(Trim(Mois), m) && TryStrToInt(Trim(Annee), a) && m >= 1 && m <= 12 && a >= 1 && a <= 9999)
    d = ControlerDateEcriture(KELDateHeure::NbJoursMois(m, a), m, a, true, journal);
  if (d != eeOk && d != eeSupN) {
    AvertirSaisie("La date est invalide !");
    return false;
  }
  // An entry that already has a code is moved first, and the form's year and month change only if
  // that succeeds. After a refusal both still name the old period.
  if (e.ECR_CODE > 0 && (e.ECR_ANNEE != a || e.ECR_MOIS != m)) {
    const TErreurEcriture r = g.ModifierEcriture(a, static_cast<uint8_t>(m), e.JNL_CODE, e.ECR_EXT, e.ECR_REF, e.ECR_TYPE_FACT);
    if (r != eeOk) {
      AvertirSaisie(MessageErreurEcriture(r));
      return false;
    }
  }
  FAnnee = a;
  FMois = m;
  FVue.DefinirTexte(zseMois, DeuxChiffres(m));
  FVue.DefinirTexte(zseAnnee, std::to_string(a));
  PeriodeValide(DeuxChiffres(m), std::to_string(a));
  return true;
}

// Gate before an entry is opened: journal, currency, date, company lock, then the journal's
// access. ValiderJournalSaisi comes first because it may load another journal and so change the
// month and year read below.
bool TSaisieEcrStandard::ControlerPeriodeSaisie() {
  if (!ValiderJournalSaisi()) return false;
  if (FMultiDevise && Trim(FVue.Texte(zseDevise)).empty()) {
    AvertirSaisie("Monnaie non renseignée !");
    FVue.Focaliser(zseDevise);
    return false;
  }
  int32_t m = 0, a = 0;
  // Starts as an error, so text that is no number or a month such as 13 is refused without calling
  // the date control, which receives the month's last day.
  TErreurEcriture e = eeDateIncorrecte;
  if (TryStrToInt(Trim(FVue.Texte(zseMois)), m) && TryStrToInt(Trim(FVue.Texte(zseAnnee)), a) && m >= 1 && m <= 12 &&
      a >= 1 && a <= 9999)
    e = ControlerDateEcriture(KELDateHeure::NbJoursMois(m, a), m, a, true, FJournal);
  // Beside the basket viewer the next exercise is keyed without the question.
  if (e == eeSupN && FVue.PaniereVisible()) e = eeOk;
  AfficherErreurEcriture(e);
  bool bon = e == eeOk;
  // The date control refuses a period under the company lock without a word of its own: the lock's warning
  // tells the collaborator why.
  if ((bon || e == eePeriodeBloque) && BlocageEntrepriseActif() &&
      DateBlocageEntreprise() >= EncodeDate(a, m, KELDateHeure::NbJoursMois(m, a))) {
    // The lock refuses a month whose last day it covers: a lock at 31/03/2024 stops March 2024 and
    // lets April through. The month and year are usable at this point, as neither accepted result
    // can come from an unreadable period.
    AvertirSaisie("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
            DateTimeToStr(DateBlocageEntreprise()));
    bon = false;
  }
  if (bon) bon = !JournalInterditAccesEntreprise(FJournal, true);
  if (!bon) FVue.Focaliser(zseMois);
  return bon;
}

// With Controler false the period is taken as already checked. Whether or not the opening takes
// place, the list is loaded at the end.
void TSaisieEcrStandard::OuvrirSaisieJournal(bool Controler) {
  if (!Controler || ControlerPeriodeSaisie()) {
    // The box is remembered before it is cleared, so that ValiderEcritureSaisie can set it again
    // after a posting.
    FCochePleinEcran = FVue.PleinEcran();
    FVue.DefinirPleinEcran(false);
    FVue.ActiverSaisie(true);
    PeriodeValide(FVue.Texte(zseMois), FVue.Texte(zseAnnee));
    TryStrToInt(Trim(FVue.Texte(zseMois)), FMois);
    TryStrToInt(Trim(FVue.Texte(zseAnnee)), FAnnee);
    SetJournal(FVue.Texte(zseJournal));
    TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcr, FJournal);
    // Month, year, journal and currency are all set before SetNumEcr(-1), because the reset it
    // triggers works out the day and the piece number from them.
    FMonnaie = FMultiDevise && !FVue.Texte(zseDevise).empty() ? FVue.Texte(zseDevise)[0] : 'E';
    AfficherMonnaieEcriture();
    SetNumEcr(-1);
    RafraichirORI();
  }
  ChargerListeDefaut();
}

bool TSaisieEcrStandard::JournalPieceRequisPaniere() {
  TKELTable& j = TableJournal();
  const std::string code = Trim(FVue.Texte(zseJournal));
  // True also when no journal is chosen or the code is unknown: only a slip journal is refused
  // here, the other cases being left to the journal's own check.
  if (code.empty() || !j.FindKey({Variant(code)}) || j.FieldByName("JNL_TYPE").AsString().rfind('B', 0) != 0)
    return true;
  AvertirSaisie("Le journal sélectionné doit être de type \"Pièce\" pour exécuter la Panière !");
  FVue.DefinirTexte(zseJournal, "");
  FVue.Focaliser(zseJournal);
  return false;
}

void TSaisieEcrStandard::PeriodeQuittee() {
  if (PeriodeValide(FVue.Texte(zseMois), FVue.Texte(zseAnnee)) && !Trim(FVue.Texte(zseJournal)).empty() &&
      (!FMultiDevise || !FVue.Texte(zseDevise).empty())) {
    // The period and journal are stored before the list is loaded, since its query takes FJournal,
    // FAnnee and FMois as parameters. An incomplete period empties the list, so it does not go on
    // showing another month.
    TryStrToInt(Trim(FVue.Texte(zseMois)), FMois);
    TryStrToInt(Trim(FVue.Texte(zseAnnee)), FAnnee);
    SetJournal(FVue.Texte(zseJournal));
    FMonnaie = FMultiDevise ? FVue.Texte(zseDevise)[0] : 'E';
    ChargerListeDefaut();
  } else {
    ViderListeEcritures();
  }
}

void TSaisieEcrStandard::EntrerPanneauJournal() {
  ReinitialiserRecherche();
  // An entry without line is given up: the journal and period chosen again start the next one.
  if (FNumEcr != -2 && NbLignesSaisies() == 0 && (FEcritureOuverte || FNumEcr == -1)) {
    if (FEcritureOuverte) FGenererEcriture->Annuler();
    FEcritureOuverte = false;
    SetNumEcr(-2);
    RafraichirORI();
  }
  FVue.ActiverSaisie(false);
}

// ---- Opening and entry states ------------------------------------------------------------------------------------

void TSaisieEcrStandard::PreparerOuverture(int32_t EcrCode, int32_t LeCode) {
  // Read before any entry is loaded, because the display of the currency and the choice of
  // FMonnaie depend on it.
  FMultiDevise = MultiDevise();
  FOrdreTri = 1;
  FSensTri = ">";
  FCochePleinEcran = false;
  FVue.DefinirPleinEcran(false);
  FSimulation = ExisteEcrituresSimulation();
  // An EcrCode of -1 opens the form with no entry in progress, which is state -2 and not the state
  // -1 of a new entry. Any other code is loaded, LeCode naming the line to select.
  if (EcrCode == -1) {
    FLeCode = 0;
    SetNumEcr(-2);
    FVue.ActiverSaisie(false);
    FVue.AfficherPanneauChoix(true);
  } else {
    FLeCode = LeCode;
    FVue.ActiverSaisie(true);
    SetNumEcr(EcrCode);
    // Runs after SetNumEcr because it works on the loaded lines, and only when a line was asked
    // for.
    if (FLeCode > 0) RetirerLigneReequilibrage();
  }
}

std::string TSaisieEcrStandard::CheminRegistreCoches() {
  return "Software\\VELTA-ROMIS\\Global\\Fenetres\\ZOZIvedid\\SaisieEcriture";
}

bool TSaisieEcrStandard::AbreviationsAOuvrir() {
  // The basket start-up parameter wins over the saved choice. A key that cannot be read counts as
  // closed.
  if (KELParametre::Existe("/SAISIEPANIERE")) return false;
  TRegistre r;
  r.SetChemin(CheminRegistreCoches());
  try {
    r.Charger();
  } catch (const EGestionRegistre&) {
    return false;
  }
  return r.Champ("Abreviation", false).AsBoolean();
}

void TSaisieEcrStandard::EnregistrerAbreviations(bool Visible) {
  TRegistre r;
  r.SetChemin(CheminRegistreCoches());
  try {
    r.Charger();
    r.Champ("Abreviation", false).SetAsBoolean(Visible);
    r.Enregistrer();
  } catch (const EGestionRegistre&) {
    // A comfort as the boxes are: the window simply opens as it is by default next time.
  }
}

void TSaisieEcrStandard::RestaurerCoches() {
  TRegistre r;
  r.SetChemin(CheminRegistreCoches());
  try {
    r.Charger();
  } catch (const EGestionRegistre&) {
    // A key that cannot be read leaves the boxes as they are; the form opens all the same.
    return;
  }
  FVue.DefinirPleinEcran(r.Champ("PleinEcran", false).AsBoolean());
  FVue.DefinirMoisEnCours(r.Champ("Mois", false).AsBoolean());
  // Set only after a successful read. FermetureDemandee writes the boxes back only when it is
  // true, so settings that could not be read are not overwritten with defaults.
  FEnregistrerCoche = true;
}

void TSaisieEcrStandard::RetirerLigneReequilibrage() {
  TGenererEcriture& g = *FGenererEcriture;
  const int32_t n = g.GetNbLignes();
  if (n == 0) return;
  const TLigneEcriture l = g.LLignes(n - 1);
  // Only the last line is looked at, and it must have both the marker piece and an account
  // beginning with 471: an ordinary line on 471 is kept.
  if (l.LE_PIECE == PieceReequilibrage && l.CPT_CODE.rfind("471", 0) == 0) {
    // If the line asked for is the one removed, nothing stays asked for.
    if (l.LE_CODE == FLeCode) FLeCode = 0;
    SupprimerLigne(n - 1);
  }
  // Rule "G" regenerates the gross counterpart lines when the entry is finished: the one or two left at the end
  // of the stored entry go, or they would be counted twice.
  if (!JournalTrouve() || !ContrepartieTresorerieAuto(TableJournal())) return;
  const std::string caisse = Trim(TableJournal().FieldByName("JNL_CF0").AsString());
  // Each pass takes the line now last and stops at the first one on another account. Lines on 401,
  // 53, 53 with 53 as treasury account lose the last two; a third 53 before them would stay.
  for (int fois = 0; fois < 2 && !caisse.empty(); ++fois) {
    const int32_t reste = g.GetNbLignes();
    if (reste == 0) return;
    const TLigneEcriture c = g.LLignes(reste - 1);
    if (Trim(c.CPT_CODE) != caisse) return;
    if (c.LE_CODE == FLeCode) FLeCode = 0;
    SupprimerLigne(reste - 1);
  }
}

// Moves the form between its states: -2 no entry in progress, -1 a new entry, 0 or more the code
// of a stored entry. Each change rebuilds the line fields through InitialiserSaisieEcriture, so
// text to be kept must be read before and written again after. The generator's entry is not given
// up here; callers call Annuler first.
void TSaisieEcrStandard::SetNumEcr(int32_t Valeur) {
  FNumEcr = Valeur;
  FVue.AfficherModification(Valeur >= 0);
  FVue.EtatEcritureChange(Valeur);
  if (Valeur == -2) {
    // An entry given up: its uses of alternative base accounts are not counted (a posting has saved its own).
    FCompteurHT->Raz();
    FVue.AfficherPanneauChoix(true);
    InitialiserSaisieEcriture();
    return;
  }
  if (Valeur == -1) {
    if (JournalTrouve())
      FVue.AfficherExtournable(NatureJournal() == njODSituation, TableJournal().FieldByName("JNL_EXT").AsBoolean());
    FVue.AfficherPanneauChoix(true);
    FEcrCompatibleFEC = true;
    InitialiserSaisieEcriture();
    return;
  }
  // Everything below reads the generator, so the load comes first. The entry counts as open from
  // here, and an Annuler would act on it.
  FGenererEcriture->ChargerEcriture(Valeur, false);
  FEcritureOuverte = true;
  FEcrCompatibleFEC = true;
  for (int32_t i = 1; i < FGenererEcriture->GetNbLignes(); ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i), p = FGenererEcriture->LLignes(0);
    // One line whose day or piece differs from the first is enough: days 5, 5 and 7 give false.
    // ReporterEnTeteLignes then leaves days and pieces alone, where it would otherwise level them.
    if (l.LE_JOUR != p.LE_JOUR || l.LE_PIECE != p.LE_PIECE) FEcrCompatibleFEC = false;
  }
  ReserverEcriture(Valeur);
  const TEcriture e = FGenererEcriture->GetEcriture();
  FMois = e.ECR_MOIS;
  FAnnee = e.ECR_ANNEE;
  FMonnaie = e.ECR_MON == '\0' ? 'E' : e.ECR_MON;
  AfficherMonnaieEcriture();
  FVue.DefinirTexte(zseMois, DeuxChiffres(FMois));
  FVue.DefinirTexte(zseAnnee, std::to_string(FAnnee));
  PeriodeValide(DeuxChiffres(FMois), std::to_string(FAnnee));
  SetJournal(e.JNL_CODE);
  // After SetJournal, which shows the journal's default for this box; in the other order the
  // entry's own setting would be lost from view.
  FVue.AfficherExtournable(NatureJournal() == njODSituation, e.ECR_EXT);
  FVue.AfficherPanneauChoix(false);
  InitialiserSaisieEcriture();
}

// Index of the line asked for at opening, found by its stored code. -1 covers a new entry, no line
// asked for and a line no longer there.
int32_t TSaisieEcrStandard::LigneDemandee() const {
  if (FNumEcr < 0 || FLeCode <= 0) return -1;
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i)
    if (FGenererEcriture->LLignes(i).LE_CODE == FLeCode) return i;
  return -1;
}

// Resets the line fields for the state just set by SetNumEcr. It relies on FNumEcr, FMois, FAnnee
// and the journal being up to date, and ends by recomputing the totals, which also decides whether
// posting is allowed.
void TSaisieEcrStandard::InitialiserSaisieEcriture() {
  EffacerAvertissementPiece();
  FNumLgnCourant = -1;
  FEcrType.clear();
  FLignesEcrType.clear();
  FAnalytiqueAInverser = false;
  FLeDateTva = 0;
  FVue.ViderLignes();
  std::string piece, jour;
  if (JournalTrouve()) {
    // In piece mode the number after the journal's last one is proposed. A slip journal shows the
    // last one itself, except for the njODSituation nature, where it is blank.
    const std::string derniere = TableJournal().FieldByName("JNL_DER_PIECE").AsString();
    if (ModeBordereau())
      piece = NatureJournal() == njODSituation ? std::string() : derniere;
    else
      piece = IncrementerNumeroPiece(derniere);
    // For this nature the day proposed is the month's last: February 2024 gives "29".
    if (NatureJournal() == njODSituation && FMois >= 1 && FMois <= 12)
      jour = DeuxChiffres(KELDateHeure::NbJoursMois(FMois, FAnnee));
  }
  FVue.DefinirTexte(zsePiece, piece);
  FVue.DefinirTexte(zseFacture, "");
  FVue.DefinirTexte(zseCompte, "");
  FVue.DefinirTexte(zseLibelle, "");
  FVue.DefinirTexte(zseCodeTVA, "");
  FVue.DefinirTexte(zseReglement, "R");
  FVue.ActiverZone(zseReglement, true);
  FVue.DefinirMontant(zseDebit, Currency());
  FVue.DefinirMontant(zseCredit, Currency());
  FVue.DefinirTexte(zseTaux, FloatToStrFixe(1.0, 5));
  if (FNumEcr >= 0) {
    // A stored entry: its lines shown, the line asked selected.
    const int32_t n = FGenererEcriture->GetNbLignes();
    int32_t choisie = -1;
    for (int32_t i = 0; i < n; ++i)
      if (FLeCode > 0 && FGenererEcriture->LLignes(i).LE_CODE == FLeCode) choisie = i;
    for (int32_t i = 0; i < n; ++i) FVue.AfficherLigne(i, FGenererEcriture->LLignes(i), i == choisie);
    if (!ModeBordereau()) {
      // A piece's new line takes the piece's day and number (the first line's): carried over to every line, another
      // number would renumber the stored piece.
      FVue.DefinirTexte(zseJour, n > 0 ? DeuxChiffres(FGenererEcriture->LLignes(0).LE_JOUR) : std::string());
      if (n > 0) FVue.DefinirTexte(zsePiece, FGenererEcriture->LLignes(0).LE_PIECE);
    } else {
      FVue.DefinirTexte(zseJour, jour);
    }
  } else {
    FVue.DefinirTexte(zseJour, jour);
    // A new entry's header is written with its first line: an entry without line is never stored.
    FEcritureOuverte = false;
  }
  FVue.AfficherJoursDifferents(false);
  // A stored entry's document: the document button takes it, a piece shows its image (a new entry has none yet).
  FVue.AfficherDocumentEcriture(FNumEcr >= 0 ? Trim(FGenererEcriture->GetEcriture().ECR_GED) : std::string(),
                                !ModeBordereau());
  AffecterCompteCourant("");
  FSoldeCaisse = Currency();
  const bool tresorerie = TresorerieVisible();
  if (tresorerie) {
    // The stored entry's lines are in the balance already: its other lines are added back, so that the panel,
    // which takes them off again, counts the entry once.
    const std::string caisse = Trim(TableJournal().FieldByName("JNL_CF0").AsString());
    Currency n, np1;
    SoldeBalance(caisse, n, np1);
    // Example: the balance stands at 950.00 with a stored entry that debits 50.00 to another
    // account. Adding that back gives 1000.00, and CalculerTotauxEcriture takes the 50.00 off
    // again to show 950.00.
    FSoldeCaisse = n + np1;
    for (int32_t i = 0; i < NbLignesSaisies(); ++i) {
      const TLigneEcriture l = FGenererEcriture->LLignes(i);
      if (Trim(l.CPT_CODE) != caisse) FSoldeCaisse += MouvementDossier(l);
    }
  }
  FVue.AfficherTresorerie(tresorerie, Currency(), Currency(), false);
  CalculerTotauxEcriture();
  // The day comes first where it may differ from line to line or is not known yet; a stored piece
  // already has its day and starts on the account. In state -2 the focus is not moved.
  if (FNumEcr == -1 || (FNumEcr >= 0 && ModeBordereau())) FVue.Focaliser(zseJour);
  else if (FNumEcr >= 0) FVue.Focaliser(zseCompte);
}

// ---- Line fields ---------------------------------------------------------------------------------------------------

bool TSaisieEcrStandard::JourQuitte() {
  if (FNumEcr == -2) return true;
  std::string jour = Trim(FVue.Texte(zseJour));
  // A blank day is read as the first of the month.
  if (jour.empty()) jour = "01";
  // Kept as typed, because posting resets the field; ValiderEcritureSaisie puts this day back for
  // the next entry.
  FNbJour = jour;
  int32_t j = 0;
  const int32_t max = FMois >= 1 && FMois <= 12 ? JoursMaxMois[FMois - 1] : 31;
  if (!TryStrToInt(jour, j) || j < 1 || j > max) {
    AvertirSaisie("Jour incorrect !");
    FVue.Focaliser(zseJour);
    return false;
  }
  FVue.DefinirTexte(zseJour, DeuxChiffres(j));
  // A foreign currency's rate on a new line: the day's own when the entry has lines already (else the last line's),
  // the nearest earlier one for the first line.
  if (FMultiDevise && FMonnaie != 'E' && FNumLgnCourant == -1 && FMois >= 1 && j <= KELDateHeure::NbJoursMois(FMois, FAnnee)) {
    // The date can be built without failing: the condition above compares the day with the real
    // length of the month, since the field check lets 29 February through in any year.
    const TDateTime date = EncodeDate(FAnnee, FMois, j);
    const int32_t n = FGenererEcriture->GetNbLignes();
    // A rate of 0 stands for none found. The field is then left as it was, unless the last line
    // can supply one.
    double taux = TauxParite(std::string(1, FMonnaie), n > 0, date);
    if (taux == 0 && n > 0) taux = FGenererEcriture->LLignes(n - 1).LE_TAUX;
    if (taux != 0) FVue.DefinirTexte(zseTaux, FloatToStrFixe(taux, 5));
  }
  if (ModeBordereau() && FGenererEcriture->GetNbLignes() > 0) {
    bool differents = false;
    // The line under correction is left out, as its stored day is the one being replaced.
    for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i)
      if (i != FNumLgnCourant && FGenererEcriture->LLignes(i).LE_JOUR != j) differents = true;
    FVue.AfficherJoursDifferents(differents);
  }
  return true;
}

void TSaisieEcrStandard::AfficherMasqueCompte(const std::string& Compte) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // The mask column is looked up with FindField before it is read, so a table without that column
  // simply shows no notice.
  const bool masque = EstCompteTiers(Compte) && comptes.FindKey({Variant(Compte)}) &&
                      comptes.FindField("CPT_ECR_TYPE") != nullptr &&
                      !Trim(comptes.FieldByName("CPT_ECR_TYPE").AsString()).empty();
  FVue.AfficherMasqueSaisie(
      Format("Le compte \"%s\" possède un masque de saisie, vous pouvez appeler la saisie simplifiée.", Compte), masque);
}

bool TSaisieEcrStandard::CompteLigneModifieeAdmis(const std::string& Compte) const {
  // A new line has no former account and is accepted. For a line under correction, an unchanged
  // account passes without a control; a change goes to the cash-basis VAT control, whose true
  // result means refusal.
  if (FNumLgnCourant < 0 || FNumLgnCourant >= FGenererEcriture->GetNbLignes()) return true;
  const TLigneEcriture l = FGenererEcriture->LLignes(FNumLgnCourant);
  const std::string ancien = Trim(l.CPT_CODE);
  return ancien == Compte || !ControlerModificationLigneTVAEncaissement(ancien, Compte, l.LE_CODE, {}, true);
}

// Run on leaving the account field, and called directly by the recognition and the chart window so
// that their accounts follow the same path. It checks the account, then sets the label, VAT code
// and payment letter that go with it. An empty account returns true with nothing set, so a caller
// that needs one must test the field.
bool TSaisieEcrStandard::CompteQuitte() {
  if (Trim(FVue.Texte(zseCompte)).empty()) return true;
  if (!CompteLigneModifieeAdmis(Trim(FVue.Texte(zseCompte)))) {
    FVue.Focaliser(zseCompte);
    return false;
  }
  AfficherMasqueCompte(Trim(FVue.Texte(zseCompte)));
  const TDateTime fin = FMois >= 1 ? EncodeDate(FAnnee, FMois, KELDateHeure::NbJoursMois(FMois, FAnnee)) : 0;
  if (!ControleCompteSaisi(FVue.EditCompteLigne(), DataModuleBDDCompta().TableCOMPTE(), FJournal, true, true, nullptr, fin))
    return false;
  // Read again because the control works on the field itself and may have changed its content.
  const std::string compte = Trim(FVue.Texte(zseCompte));
  AffecterCompteCourant(compte);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // The search is repeated even though the account has been checked: the table is shared and calls
  // in between may have moved it. Suggestions are made for a new line only, so a line under
  // correction keeps its label.
  if (FNumLgnCourant == -1 && JournalTrouve() && comptes.FindKey({Variant(compte)})) {
    char dup = DupIntJournal(TableJournal());
    // 'O' is turned into 'T' for an account of category C or F and into 'N' for the rest; only 'T'
    // copies the account's name.
    if (dup == 'O') {
      const std::string categ = comptes.FieldByName("CPT_CATEG").AsString();
      dup = categ == "C" || categ == "F" ? 'T' : 'N';
    }
    // A standard entry being applied keeps its model's label.
    if (dup == 'T' && FEcrType.empty()) FVue.DefinirTexte(zseLibelle, comptes.FieldByName("CPT_LIB").AsString());
  }
  // The VAT code is for accounts carrying amounts before tax, in a journal that manages VAT.
  const bool tva = JournalTrouve() && GestionTVAJournal(TableJournal()) && EstCompteHT(compte);
  FVue.ActiverZone(zseCodeTVA, tva);
  if (tva && FNumLgnCourant == -1 && comptes.FindKey({Variant(compte)})) {
    const std::string code = comptes.FieldByName("TVA_CODE").AsString();
    // "NON_AFFECTE" means that the account has no code and is shown as blank.
    FVue.DefinirTexte(zseCodeTVA, code == "NON_AFFECTE" ? std::string() : code);
  }
  const bool reglement = !JournalTrouve() || EstReglementActif(compte, NatureJournal());
  FVue.ActiverZone(zseReglement, reglement);
  // Where payment terms do not apply the letter is blank, and ControlerSaisieLigne does not ask
  // for it. Elsewhere a new third-party line takes the proposed letter, and any other blank
  // becomes "R".
  if (!reglement) FVue.DefinirTexte(zseReglement, "");
  else if (FNumLgnCourant == -1 && EstCompteTiers(compte)) FVue.DefinirTexte(zseReglement, ModeReglementPropose(compte));
  else if (FVue.Texte(zseReglement).empty()) FVue.DefinirTexte(zseReglement, "R");
  // A supplier now known may have used the piece already.
  VerifierPiece(false);
  if (!DataModuleBDDCommun().ModeAccesClient()) AfficherORI(true);
  return true;
}

void TSaisieEcrStandard::LibelleQuitte() {
  std::string lib = FVue.Texte(zseLibelle);
  std::string intitule;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  const std::string compte = Trim(FVue.Texte(zseCompte));
  if (!compte.empty() && comptes.FindKey({Variant(compte)})) intitule = comptes.FieldByName("CPT_LIB").AsString();
  // A single star at either end stands for the account's name: with "Loyers", "* mars" becomes
  // "Loyers mars" and "Facture *" becomes "Facture Loyers". A star in the middle, or two stars, is
  // not replaced here. Since one star was counted, the text is not empty and its first and last
  // characters can be read.
  if (std::count(lib.begin(), lib.end(), '*') == 1) {
    if (lib.front() == '*')
      lib = intitule + lib.substr(1);
    else if (lib.back() == '*')
      lib = lib.substr(0, lib.size() - 1) + intitule;
  }
  lib = RemplacerMasquesLibelle(lib, intitule, FVue.Texte(zsePiece), FAnnee, FMois);
  // Cut after the replacements, so the limit of 50 applies to the expanded label.
  if (lib.size() > 50) lib.resize(50);
  FVue.DefinirTexte(zseLibelle, lib);
}

bool TSaisieEcrStandard::LibelleModifie(int32_t Curseur) {
  const std::string lib = FVue.Texte(zseLibelle);
  // Acts just after the first character is typed and only if it is a digit; a digit further on in
  // the label is left alone.
  if (Curseur != 1 || lib.empty() || lib[0] < '0' || lib[0] > '9') return false;
  TKELTable& cabinet = *DataModuleBDDCompta().TableCABINET_PARAMETRE();
  if (!cabinet.Active() || cabinet.IsEmpty()) return false;
  // The digit completes the column name: "3" reads CAB_LA3 and is replaced by its text. True tells
  // the caller that the field was rewritten; a blank abbreviation leaves the digit as typed.
  const std::string abrege = cabinet.FieldByName(std::string("CAB_LA") + lib[0]).AsString();
  if (Trim(abrege).empty()) return false;
  FVue.DefinirTexte(zseLibelle, abrege + lib.substr(1));
  return true;
}

TZoneSaisieEcr TSaisieEcrStandard::ZoneMontantApresLibelle() const {
  // An amount already present decides, credit before debit. Only with both at zero does the
  // account's usual side count, and then only when the setting is active; failing that, the debit
  // field.
  if (FVue.Montant(zseCredit).Brut() != 0) return zseCredit;
  if (FVue.Montant(zseDebit).Brut() != 0) return zseDebit;
  if (JournalTrouve() && PositionDebitCreditActive() &&
      SensParDefautCompte(Trim(FVue.Texte(zseCompte)), NatureJournal()) == 'C')
    return zseCredit;
  return zseDebit;
}

// Handles Enter in an amount field. With nothing typed it moves to the other side; with an amount
// it checks and stores the line, then starts what follows. F7 first brings back both amounts of
// the last validated line, which are then stored in the same call if the checks pass.
void TSaisieEcrStandard::EntreeMontant(TZoneSaisieEcr Zone, bool F7) {
  if (F7) {
    FVue.DefinirMontant(zseDebit, FSauvePourF7.LE_DEB_ORG);
    FVue.DefinirMontant(zseCredit, FSauvePourF7.LE_CRE_ORG);
  }
  if (FVue.Montant(zseDebit).Brut() == 0 && FVue.Montant(zseCredit).Brut() == 0) {
    // A standard entry's line left at zero is passed over.
    if (Zone == zseCredit && !FEcrType.empty()) LigneEcritureTypeSuivante();
    else FVue.Focaliser(Zone == zseDebit ? zseCredit : zseDebit);
    return;
  }
  if (!ControlerSaisieLigne()) return;
  // Noted before validation, because ValiderLigneSaisie sets FNumLgnCourant back to -1 and a
  // corrected line would then look like a new one.
  const bool nouvelle = FNumLgnCourant == -1;
  if (ValiderLigneSaisie() != eeOk) return;
  FVue.AfficherPanneauChoix(false);
  // A new line on marketable securities opens their assistant on it, unless the assistants follow the keying.
  if (nouvelle && FGenererEcriture->GetNbLignes() > 0) {
    const std::string compte = Trim(FGenererEcriture->LLignes(FGenererEcriture->GetNbLignes() - 1).CPT_CODE);
    const TOffreORI& vmp = FOffresORI[static_cast<size_t>(oriVMP)];
    if ((compte.rfind("503", 0) == 0 || compte.rfind("508", 0) == 0) && vmp.Visible && vmp.Tag == 1 &&
        !BooleenParametreDossier("PAR_LIAISON_ORI"))
      LancerORI(oriVMP, compte, 0);
  }
  // A standard entry in progress moves to its next model line; otherwise only a new line has a
  // follow-up, a correction having none.
  if (!FEcrType.empty()) LigneEcritureTypeSuivante();
  else if (nouvelle) SuiteNouvelleLigne();
}

// FSauvePourF7 holds the last line validated. The label and the account are recalled alone, while
// any other zone recalls the piece and invoice numbers together.
void TSaisieEcrStandard::RappelF7(TZoneSaisieEcr Zone) {
  if (Zone == zseLibelle) {
    FVue.DefinirTexte(zseLibelle, FSauvePourF7.LE_LIB);
    return;
  }
  if (Zone == zseCompte) {
    FVue.DefinirTexte(zseCompte, Trim(FSauvePourF7.CPT_CODE));
    return;
  }
  FVue.DefinirTexte(zsePiece, FSauvePourF7.LE_PIECE);
  FVue.DefinirTexte(zseFacture, FSauvePourF7.LE_FACTURE);
}

void TSaisieEcrStandard::ChoixCodeTVA(bool Choisi, const std::string& Code, TDateTime DateTva) {
  FCodeTVAF9 = Choisi;
  // Cancelling leaves the code and VAT date as they were. A chosen date waits in FLeDateTva until
  // ValiderLigneSaisie stores it, and PreparerLigneSuivante then clears it.
  if (!Choisi) return;
  FLeDateTva = DateTva;
  FVue.DefinirTexte(zseCodeTVA, Code);
}

bool TSaisieEcrStandard::ChoisirCompteDansLePlan() {
  IFenetresSaisie& fenetres = FenetresSaisie();
  if (FNumEcr == -2 || !fenetres.Disponible(IFenetresSaisie::fsChoixCompte)) return false;
  std::string compte = Trim(FVue.Texte(zseCompte));
  // The chart opens on the account typed or, failing that, on the one last shown. The choice then
  // goes through CompteQuitte, so a refused account returns false and the focus does not reach the
  // label.
  if (compte.empty()) compte = FCompteCourant;
  if (!fenetres.ChoisirCompte("", "", compte) || Trim(compte).empty()) return false;
  FVue.DefinirTexte(zseCompte, compte);
  FVue.Focaliser(zseCompte);
  if (!CompteQuitte()) return false;
  FVue.Focaliser(zseLibelle);
  return true;
}

void TSaisieEcrStandard::PieceSuivante() {
  if (!JournalTrouve()) return;
  const std::string derniere = TableJournal().FieldByName("JNL_DER_PIECE").AsString();
  std::string p = IncrementerNumeroPiece(derniere);
  // When the increment gives back the same text the number could not be advanced, and the field is
  // emptied so that the piece is not reused unnoticed. A text beginning with a space is the
  // exception and is kept.
  if (p == derniere && (p.empty() || p[0] != ' ')) p.clear();
  FVue.DefinirTexte(zsePiece, p);
}

// Checks what can be refused before the generator is called, stopping at the first error with the
// focus on its field. Amounts are not tested here, as EntreeMontant has already dealt with two
// zeros.
bool TSaisieEcrStandard::ControlerSaisieLigne() {
  const auto echec = [this](const char* Message, TZoneSaisieEcr Zone) {
    AvertirSaisie(Message);
    FVue.Focaliser(Zone);
    return false;
  };
  if (Trim(FVue.Texte(zseJour)).empty()) return echec("Jour non renseigné !", zseJour);
  const std::string compte = Trim(FVue.Texte(zseCompte));
  if (compte.empty()) return echec("Numéro de compte non renseigné !", zseCompte);
  if (!CompteLigneModifieeAdmis(compte)) {
    FVue.Focaliser(zseCompte);
    return false;
  }
  if (JournalTrouve() && EstReglementActif(compte, NatureJournal())) {
    const std::string r = Trim(FVue.Texte(zseReglement));
    if (r.empty()) return echec("Type de réglement non renseigné !", zseReglement);
    // Exactly one letter of the list is accepted; the size test comes first, so longer text fails
    // without being searched.
    if (r.size() != 1 || std::string("ABCELNOPRTVX").find(r[0]) == std::string::npos)
      return echec("Mode de réglement incorrect !", zseReglement);
  }
  return true;
}

// Stores the line in the fields, new when FNumLgnCourant is -1 and corrected otherwise. On success
// it shows the line, carries the header to the others, updates the totals, opens the line's
// windows and clears the fields for the next one. On an error the fields are left for correction.
TErreurEcriture TSaisieEcrStandard::ValiderLigneSaisie() {
  TGenererEcriture& g = *FGenererEcriture;
  if (!FEcritureOuverte) {
    // Without an open entry, only state -1 with a journal and a month may create one.
    if (FNumEcr != -1 || !JournalTrouve() || FMois < 1) return eeDateIncorrecte;
    // An entry keyed beside the document basket is of the basket's origin.
    const TStatutEcriture statut = FVue.PaniereVisible() ? TStatutEcriture::tsePaniere : TStatutEcriture::tseSaisie;
    const TErreurEcriture e = g.InitEcriture(FAnnee, static_cast<uint8_t>(FMois), FMonnaie, FJournal, false, "", "",
                                             statut, 0, 0);
    if (e != eeOk) return e;
    FEcritureOuverte = true;
  }
  // The generator's controls are switched on for this one operation and off again once the line is
  // stored, whatever its result.
  g.SetControles(true);
  int32_t jour = 0;
  TryStrToInt(Trim(FVue.Texte(zseJour)), jour);
  std::string regl = Trim(FVue.Texte(zseReglement));
  const char lettre = regl.empty() ? 'R' : regl[0];
  const std::string compte = Trim(FVue.Texte(zseCompte));
  const double taux = TauxSaisi();
  TErreurEcriture e = eeOk;
  bool recalculer = false;
  if (FNumLgnCourant == -1) {
    // False for a new entry, true when a line is added to a stored one; it is put back to true
    // after the call, which is the value the next operation expects.
    g.SetRazVisasRevCompte(FNumEcr != -1);
    e = g._AjouterLigne(static_cast<uint8_t>(jour), FVue.Texte(zsePiece), FVue.Texte(zseFacture),
                        FVue.Texte(zseLibelle), FVue.Montant(zseDebit), FVue.Montant(zseCredit), compte,
                        FVue.Texte(zseCodeTVA), taux, FLeDateTva, lettre, Currency(), " ", "", "", false, Currency(), "",
                        "");
    g.SetRazVisasRevCompte(true);
  } else {
    // The change is made on a copy and handed back through ModifierEnregLigne, so a refused change
    // leaves the generator's line to compare with. Fields not listed here, such as the line's
    // code, pass through unchanged.
    TLigneEcriture l = g.LLignes(FNumLgnCourant);
    l.LE_JOUR = static_cast<uint8_t>(jour);
    l.LE_PIECE = FVue.Texte(zsePiece);
    l.LE_FACTURE = FVue.Texte(zseFacture);
    l.LE_LIB = FVue.Texte(zseLibelle);
    l.LE_DEB_ORG = FVue.Montant(zseDebit);
    l.LE_CRE_ORG = FVue.Montant(zseCredit);
    l.CPT_CODE = compte;
    l.TVA_CODE = FVue.Texte(zseCodeTVA);
    l.LE_REGL = lettre;
    l.LE_TAUX = taux;
    l.LE_DATE_TVA = FLeDateTva;
    const TLigneEcriture avant = g.LLignes(FNumLgnCourant);
    // Only a change of amount or account makes the VAT be computed again; a new label or piece
    // does not.
    recalculer = avant.LE_DEB_ORG != l.LE_DEB_ORG || avant.LE_CRE_ORG != l.LE_CRE_ORG || Trim(avant.CPT_CODE) != compte;
    e = g.ModifierEnregLigne(FNumLgnCourant, l);
    if (e == eeOk && FAnalytiqueAInverser) {
      // Turned over after the line is stored, as the split belongs to the stored line. The flag is
      // then dropped, so that the next validation does not turn it back.
      InverserAnalytiqueLigne(l.LE_CODE);
      FAnalytiqueAInverser = false;
    }
  }
  g.SetControles(false);
  FListeCptModif.insert(compte);
  // These four refusals concern the side of the amount, so it is moved across: debit 0.00 and
  // credit 120.00 become debit 120.00 and credit 0.00, with the focus on the debit. The error is
  // still returned and nothing is stored until the line is validated again.
  if (e == eeJnlAFournCre0 || e == eeJnlTCltCre0 || e == eeJnlVCltDeb0 || e == eeJnlTFournDeb0) {
    const Currency d = FVue.Montant(zseDebit), c = FVue.Montant(zseCredit);
    FVue.DefinirMontant(zseDebit, c);
    FVue.DefinirMontant(zseCredit, d);
    FVue.Focaliser(c.Brut() == 0 ? zseCredit : zseDebit);
    return e;
  }
  if (e != eeOk) return e;
  // Tested before FNumLgnCourant is reset below; a corrected line is not counted a second time.
  if (FNumLgnCourant == -1) CompterCompteHT(compte);
  int32_t rang = 0;
  if (FNumLgnCourant == -1) {
    rang = g.GetNbLignes() - 1;
  } else {
    rang = FNumLgnCourant;
    FNumDerniereVal = FNumLgnCourant;
    // Reset before the totals are computed, since CalculerTotauxEcriture allows posting only when
    // no line is under correction.
    FNumLgnCourant = -1;
  }
  // The line is read back and its piece, invoice number and label shown, so the fields hold what
  // the generator kept. ReporterEnTeteLignes takes the header from these fields and must therefore
  // come after.
  FSauvePourF7 = g.LLignes(rang);
  FVue.DefinirTexte(zsePiece, FSauvePourF7.LE_PIECE);
  FVue.DefinirTexte(zseFacture, FSauvePourF7.LE_FACTURE);
  FVue.DefinirTexte(zseLibelle, FSauvePourF7.LE_LIB);
  FVue.AfficherLigne(rang, FSauvePourF7, true);
  ReporterEnTeteLignes();
  CalculerTotauxEcriture();
  // The line's own windows, when the program installed them.
  if (JournalTrouve()) {
    TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
    const bool tiers = compte.rfind('C', 0) == 0 || compte.rfind('F', 0) == 0;
    if (tiers && JournalAvecEcheances(FJournal)) SaisirEcheances(rang, g, true, 0);
    if (GestionQuantiteJournal(TableJournal()) && comptes.FindKey({Variant(compte)}) &&
        comptes.FieldByName("CPT_QTE").AsString() == "O")
      SaisirQuantites(rang, g);
    if (UtilsSaisie::GestionChampsLibre(FJournal, compte, -1)) SaisirChampsLibres(g, rang);
    // A split typed by hand: the window on the line (a key's split is the generator's).
    if (CompteAnalytique(compte) && CleRepartitionAutoCompte(compte).empty()) SaisirAnalytique(g, rang, false);
    // A line on an account the periodic charges or products assistant follows opens it, the amount open to change.
    if (JournalTrouve()) ProposerPeriodiqueLigne(g, rang, TableJournal(), false);
    RepartirTVAReglementLigne(rang);
    // A piece in a currency is converted at one rate: the last one typed holds for all its lines.
    if (FMultiDevise && EstJournalPiece()) AppliquerTauxAuxLignes();
  }
  if (recalculer) RecalculerTVAApresModification();
  FVue.LigneSaisieValidee(rang);
  // Comes after all the steps that read the fields, because it empties the amounts and may change
  // the piece number.
  PreparerLigneSuivante();
  if (!DataModuleBDDCommun().ModeAccesClient()) AfficherORI(true);
  return eeOk;
}

double TSaisieEcrStandard::TauxSaisi() const {
  double taux = 1.0;
  // Unreadable text or zero counts as 1.0, so a line is not stored with a rate that would cancel
  // its converted amount.
  if (!TryStrToFloat(Trim(FVue.Texte(zseTaux)), taux) || taux == 0) taux = 1.0;
  return taux;
}

void TSaisieEcrStandard::AppliquerTauxAuxLignes() {
  if (FNumEcr < -1) return;
  TGenererEcriture& g = *FGenererEcriture;
  const double taux = TauxSaisi();
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    TLigneEcriture l = g.LLignes(i);
    // Lines already at this rate are skipped, which spares a needless change to the store. The
    // typed rate is read once, before the loop, so all lines receive the same value.
    if (l.LE_TAUX == taux) continue;
    l.LE_TAUX = taux;
    // The generator reports a refused line itself; the lines after it keep their rate.
    if (g.ModifierEnregLigne(i, l) != eeOk) break;
    FVue.AfficherLigne(i, g.LLignes(i), false);
  }
}

std::string TSaisieEcrStandard::CompteurHTTiers() const { return FCompteurHT->Actif() ? FCompteurHT->CptCode() : ""; }

void TSaisieEcrStandard::AfficherMonnaieEcriture() {
  std::string libelle = "euros";
  if (FMultiDevise && FMonnaie != 'E') {
    std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
        "DB_C_COMMUN",
        "SELECT PARITES_LIB FROM PARITES WHERE PARITES_CODE = " + KELValSQLJet::Instance().Texte(std::string(1, FMonnaie)),
        true));
    // A currency missing from the table is shown by its letter.
    libelle = q->Eof() ? std::string(1, FMonnaie) : q->FieldByName("PARITES_LIB").AsString();
  }
  FVue.AfficherMonnaie(libelle, FMonnaie == MonnaieDossier());
  FVue.ActiverZone(zseTaux, FMultiDevise && FMonnaie != 'E');
}

void TSaisieEcrStandard::CompterCompteHT(const std::string& Compte) {
  // Counting needs the multi-account option, a piece journal that manages VAT and, below, the
  // purchase or sales nature; elsewhere nothing is counted.
  if (!GestionMultiHTActive() || ModeBordereau() || !JournalTrouve() || !GestionTVAJournal(TableJournal())) return;
  const int32_t nature = NatureJournal();
  if (nature != njAchat && nature != njVente) return;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  const std::string categorie = comptes.FindKey({Variant(Compte)}) ? comptes.FieldByName("CPT_CATEG").AsString() : "";
  // The third party's line sets whose counters are used, so it has to come before the base lines:
  // a base keyed while no counters are loaded is not counted. Coming back to the same third party
  // neither saves nor reloads them.
  if (categorie == "C" || categorie == "F") {
    // A new third party: what was counted for the previous one is kept, this one's counters taken.
    if (FCompteurHT->Actif() && FCompteurHT->CptCode() != Compte) FCompteurHT->Enregistrer();
    if (!FCompteurHT->Actif() || FCompteurHT->CptCode() != Compte) FCompteurHT->Charger(Compte);
  } else if (EstCompteHT(Compte) && FCompteurHT->Actif()) {
    FCompteurHT->Incrementer(Compte);
  }
}

void TSaisieEcrStandard::RepartirTVAReglementLigne(int32_t Rang) {
  UtilsSaisie::RepartirTVAReglementLigne(*FGenererEcriture, Rang, FMonnaie, NatureJournal(), FAnnee, FMois, FRazTmpTVAEncais);
}

// Carries the day, piece and invoice number of the line just validated, and its label when asked,
// to the entry's other lines. The lines are changed in memory one by one, then the store is
// updated with one statement for the whole entry. A single line has nothing to carry to.
void TSaisieEcrStandard::ReporterEnTeteLignes() {
  TGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() <= 1 || !JournalTrouve()) return;
  const bool bordereau = ModeBordereau();
  // In a slip journal the days may differ from line to line; they are levelled only when this
  // setting is on.
  const bool jourUnique = TableJournal().FieldByName("JNL_RUPT_JOUR").AsBoolean();
  const bool enTete = FEcrCompatibleFEC;
  // A basket document keyed with "Dupliquer le libellé" down: its label goes to every line.
  const bool libelles = FVue.DupliquerLibelle();
  int32_t jour = 0;
  TryStrToInt(Trim(FVue.Texte(zseJour)), jour);
  const std::string piece = FVue.Texte(zsePiece), facture = FVue.Texte(zseFacture), libelle = FVue.Texte(zseLibelle);
  bool jourReporte = false, libelleReporte = false, reporte = false;
  // The lines whose new day leaves due dates before their date, with their date before.
  std::vector<std::pair<int32_t, TDateTime>> echeancesAvant;
  const TEcriture entete = g.GetEcriture();
  // Gives 0 for a day that does not exist in the month, such as 31 in April. The tests on due
  // dates skip such a value, so no shift is worked out from it.
  const auto dateLigne = [&entete](int32_t Jour) {
    TDateTime d = 0;
    return TryEncodeDate(entete.ECR_ANNEE, entete.ECR_MOIS, Jour, d) ? d : TDateTime(0);
  };
  const TDateTime nouvelle = dateLigne(jour);
  const bool echeances = JournalAvecEcheances(FJournal);
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    TLigneEcriture l = g.LLignes(i);
    bool change = false;
    if (enTete && (!bordereau || jourUnique) && l.LE_JOUR != jour) {
      const TDateTime avant = dateLigne(l.LE_JOUR);
      // Moving the entry from day 5 to day 20 puts a due date of the 15th before the entry. One
      // such date is enough to list the line, with its old date, because LE_JOUR is replaced just
      // below.
      if (echeances && nouvelle != 0 && avant != 0 && l.ListeEcheances)
        for (int32_t k = 0; k < l.ListeEcheances->GetCount(); ++k)
          if (std::floor(l.ListeEcheances->LEcheances(k).ECH_DATE) < nouvelle) {
            echeancesAvant.emplace_back(i, avant);
            break;
          }
      l.LE_JOUR = static_cast<uint8_t>(jour);
      change = jourReporte = true;
    }
    if (enTete && !bordereau && (l.LE_PIECE != piece || l.LE_FACTURE != facture)) {
      l.LE_PIECE = piece;
      l.LE_FACTURE = facture;
      change = true;
    }
    if (libelles && l.LE_LIB != libelle) {
      l.LE_LIB = libelle;
      change = libelleReporte = true;
    }
    if (!change) continue;
    reporte = true;
    g.ModifierEnregLigneCache(i, l);
    FVue.AfficherLigne(i, l, false);
  }
  // When each line already agrees there is neither a question nor a statement to the store.
  if (!reporte) return;
  if (!echeancesAvant.empty() &&
      KelMessageDlg::Afficher("Suite à la modification de la date d'écriture certaines dates de l'échéancier sont "
                              "maintenant situées avant la date de l'écriture. \r\nVoulez-vous décaler "
                              "automatiquement l'échéancier ?",
                              mtConfirmation, mbYesNo) == mrYes)
    for (const auto& [ligne, avant] : echeancesAvant) {
      const TLigneEcriture l = g.LLignes(ligne);
      for (int32_t k = 0; k < l.ListeEcheances->GetCount(); ++k) {
        TEcheance e = l.ListeEcheances->LEcheances(k);
        // The old date must be the line's own, as lines may have started from different days in a
        // slip. All due dates of a listed line are shifted, not just those that had fallen behind.
        e.ECH_DATE = DecalerDateEcheance(e.ECH_DATE, nouvelle, avant);
        l.ListeEcheances->Modifier(k, e);
      }
    }
  const int32_t ecr = g.GetEcriture().ECR_CODE;
  const KELValSQL& sql = KELValSQLJet::Instance();
  if (bordereau) {
    // The labels carried in a slip journal stay in memory until the entry is stored.
    if (jourReporte)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = %d WHERE ECR_CODE = %d", jour, ecr));
  } else if (!enTete) {
    // Lines of different days or pieces: only their labels were carried, the stored days and pieces stay theirs.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_ECRITURE SET LE_LIB = %s WHERE ECR_CODE = %d", sql.Texte(libelle), ecr));
  } else if (libelleReporte) {
    // The piece and invoice numbers are the same on all lines here, so one statement by entry code
    // is enough. The label is included because it was carried; the variant below leaves the stored
    // labels alone.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = %d, LE_PIECE = %s, LE_LIB = %s, LE_FACTURE = %s "
                               "WHERE ECR_CODE = %d",
                               jour, sql.Texte(piece), sql.Texte(libelle), sql.Texte(facture), ecr));
  } else {
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = %d, LE_PIECE = %s, LE_FACTURE = %s WHERE ECR_CODE = %d",
                               jour, sql.Texte(piece), sql.Texte(facture), ecr));
  }
}

// Prepares the fields once a line is stored. The piece number stays for the next line of a piece;
// a slip moves on to the next number, with the same rule as PieceSuivante when the number cannot
// be advanced.
void TSaisieEcrStandard::PreparerLigneSuivante() {
  std::string piece = FVue.Texte(zsePiece);
  if (ModeBordereau() && NatureJournal() != njODSituation) {
    const std::string suivante = IncrementerNumeroPiece(piece);
    piece = suivante == piece && (piece.empty() || piece[0] != ' ') ? std::string() : suivante;
  }
  if (JournalTrouve()) {
    // The journal's settings decide whether the label and the account are emptied or left for the
    // next line. An account left here is why PreparerLigneHT compares the field with the last
    // line.
    if (RazLibJournal(TableJournal())) FVue.DefinirTexte(zseLibelle, "");
    if (RazNumCptJournal(TableJournal())) FVue.DefinirTexte(zseCompte, "");
  }
  FVue.DefinirTexte(zsePiece, piece);
  // The next line's letter and field are free again, whatever the account of the line before allowed.
  FVue.DefinirTexte(zseReglement, "R");
  FVue.ActiverZone(zseReglement, true);
  FVue.DefinirMontant(zseDebit, Currency());
  FVue.DefinirMontant(zseCredit, Currency());
  FVue.DefinirTexte(zseCodeTVA, "");
  FLeDateTva = 0;
  FVue.Focaliser(ModeBordereau() ? zseJour : zseCompte);
}

// Brings a stored line into the fields for correction. Up to three warnings may be put in turn,
// for a reconciled, a lettered and a VAT-coded line. A single refusal returns false before
// FNumLgnCourant or any field is touched.
bool TSaisieEcrStandard::ChargerLigneSaisie(int32_t Ligne) {
  TGenererEcriture& g = *FGenererEcriture;
  if (!g.IndiceLigneExiste(Ligne)) return false;
  const TLigneEcriture l = g.LLignes(Ligne);
  const auto oui = [this](const std::string& Question) {
    const bool accepte = KelMessageDlg::Afficher(Question, mtWarning, mbYesNo) == mrYes;
    if (!accepte) FVue.ModificationLigneRefusee();
    return accepte;
  };
  if (l.LE_RAPP != 0 &&
      !oui("ATTENTION : Cette écriture contient des lignes rapprochées ! \r\nLa modification peut fausser le "
           "rapprochement ! Etes-vous sûr de vouloir continuer ?"))
    return false;
  if (!l.LE_LET.empty() &&
      !oui(Format("ATTENTION : Cette ligne est lettrée %s! La modification du numéro de compte et/ou des montants va "
                  "supprimer le lettrage ! Etes-vous sûr ?",
                  l.LE_LET_PARTIEL ? "partiellement " : "")))
    return false;
  if (!l.TVA_CODE.empty() &&
      !oui("ATTENTION : Cette ligne a été générée avec un code de TVA ! Toute modification des montants peut fausser "
           "le contrôle de TVA ! Etes-vous sûr ?"))
    return false;
  // From here the next validation replaces this line instead of adding one, and posting is closed
  // until it is stored.
  FNumLgnCourant = Ligne;
  FAnalytiqueAInverser = false;
  FLeDateTva = l.LE_DATE_TVA;
  // A split that follows a key is made again from the line's new amounts when it is stored.
  if (l.ListeAnalytique && CompteAnalytique(l.CPT_CODE) && !CleRepartitionAutoCompte(l.CPT_CODE).empty())
    l.ListeAnalytique->Clear();
  FVue.MarquerLigneModifiee(Ligne);
  FVue.DefinirTexte(zseJour, l.LE_JOUR == 0 ? std::string() : DeuxChiffres(l.LE_JOUR));
  FVue.DefinirTexte(zsePiece, l.LE_PIECE);
  FVue.DefinirTexte(zseFacture, l.LE_FACTURE);
  FVue.DefinirTexte(zseCompte, l.CPT_CODE);
  FVue.DefinirTexte(zseCodeTVA, l.TVA_CODE);
  FVue.DefinirTexte(zseLibelle, l.LE_LIB);
  FVue.DefinirMontant(zseDebit, l.LE_DEB_ORG);
  FVue.DefinirMontant(zseCredit, l.LE_CRE_ORG);
  // The payment letter only where payment terms apply to the line's account, its field enabled accordingly; the VAT
  // code for an account carrying amounts before tax.
  const bool reglement = JournalTrouve() && EstReglementActif(Trim(l.CPT_CODE), NatureJournal());
  FVue.ActiverZone(zseReglement, reglement);
  FVue.DefinirTexte(zseReglement, !reglement || l.LE_REGL == '\0' ? std::string() : std::string(1, l.LE_REGL));
  FVue.ActiverZone(zseCodeTVA, EstCompteHT(Trim(l.CPT_CODE)));
  FVue.DefinirTexte(zseTaux, FloatToStrFixe(l.LE_TAUX == 0 ? 1.0 : l.LE_TAUX, 5));
  AffecterCompteCourant(l.CPT_CODE);
  // The treasury account's own line stays in the totals: the panel follows the other lines.
  const bool caisse = TresorerieVisible() && Trim(l.CPT_CODE) == Trim(TableJournal().FieldByName("JNL_CF0").AsString());
  // The line's amount is taken out of the totals while it is being retyped: with debits and
  // credits of 120.00 and a debit line of 120.00 open, the totals show 0.00 and 120.00.
  CalculerTotauxEcriture(caisse ? Currency() : l.LE_DEB_ORG - l.LE_CRE_ORG);
  FVue.Focaliser(zseCompte);
  return true;
}

void TSaisieEcrStandard::SupprimerLigne(int32_t Ligne) {
  TGenererEcriture& g = *FGenererEcriture;
  if (!g.IndiceLigneExiste(Ligne)) return;
  // True for a stored entry and false for one being keyed; it is put back to true right after the
  // deletion.
  g.SetRazVisasRevCompte(FNumEcr >= 0);
  g.SupprimerEnregLigne(Ligne);
  g.SetRazVisasRevCompte(true);
  FVue.SupprimerRangee(Ligne);
  // If the deleted line was the one under correction, the form returns to keying a new line, as
  // its index no longer stands for that line.
  if (FNumLgnCourant == Ligne) FNumLgnCourant = -1;
  ChargerListeDefaut();
  if (g.GetNbLignes() == 0) {
    if (FVue.PaniereVisible()) {
      // Beside the basket the document is keyed again from its first line, its recognition started over.
      ReinitialiserReconnaissance(FVue.DocumentReconnu());
      FVue.Focaliser(zseJour);
    } else {
      FVue.AfficherPanneauChoix(true);
      FVue.Focaliser(zseJournal);
    }
  }
  CalculerTotauxEcriture();
  // The assistants offered follow the lines left.
  if (!DataModuleBDDCommun().ModeAccesClient()) AfficherORI(true);
}

void TSaisieEcrStandard::InverserEcriture() {
  TGenererEcriture& g = *FGenererEcriture;
  // Nothing to turn over without an open entry holding lines; the count must also be above zero
  // for the progress range below to make sense.
  if (FNumEcr == -2 || !FEcritureOuverte || g.GetNbLignes() == 0) return;
  TAttente attente("AttenteInverser");
  attente.SetTexte("Traitement en cours");
  attente.SetPosition(0);
  attente.SetValeurMax(g.GetNbLignes() - 1);
  attente.SurTraitement = [&g](TAttente* Sender) { InverserLignesEcriture(g, Sender); };
  bool inversee = true;
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The lines are as they were (shown again below); the wait window has said why.
    inversee = false;
  }
  // All lines are shown again, after a failure too, so the grid matches the generator in both
  // cases.
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    FVue.AfficherLigne(i, g.LLignes(i), false);
    // The recognised document learns each line's new side, as from a line keyed.
    if (inversee) FVue.LigneSaisieValidee(i);
  }
  CalculerTotauxEcriture();
}

void TSaisieEcrStandard::MontantsSaisisInverses() {
  if (FNumLgnCourant < 0 || !FGenererEcriture->IndiceLigneExiste(FNumLgnCourant)) return;
  // A split that follows a key is made again from the stored amounts: only a typed split is turned over.
  const std::string compte = FGenererEcriture->LLignes(FNumLgnCourant).CPT_CODE;
  // Switched rather than set: two inversions before validation cancel out. ValiderLigneSaisie
  // applies the result once the line is stored.
  if (CompteAnalytique(compte) && CleRepartitionAutoCompte(compte).empty()) FAnalytiqueAInverser = !FAnalytiqueAInverser;
}

// Adds up the entry's lines, leaving out MontantLigneModifiee, the debit less credit of a line
// being retyped. It is called after each change to the lines, because it also refreshes the
// treasury panel and decides whether the entry may be posted.
void TSaisieEcrStandard::CalculerTotauxEcriture(Currency MontantLigneModifiee) {
  Currency deb, cre;
  // A posted entry's lines stay in the generator until the next entry's first line: they are not counted.
  const int32_t n = NbLignesSaisies();
  for (int32_t i = 0; i < n; ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i);
    deb += l.LE_DEB_ORG;
    cre += l.LE_CRE_ORG;
  }
  // The sign tells the side: 120.00 is taken off the debits, while -80.00 is added to the credits
  // and brings 200.00 down to 120.00. Zero changes nothing.
  if (MontantLigneModifiee > Currency())
    deb -= MontantLigneModifiee;
  else
    cre += MontantLigneModifiee;
  FSommeDeb = deb;
  FSommeCre = cre;
  const Currency solde = deb - cre;
  const bool negatif = solde < Currency();
  FVue.AfficherTotaux(deb, cre, negatif ? Currency() : solde, negatif ? Currency() - solde : Currency());
  AfficherSoldeCompteCourant();
  if (TresorerieVisible()) {
    const std::string caisse = Trim(TableJournal().FieldByName("JNL_CF0").AsString());
    // The loop below takes off each line on another account, the one being retyped included, so
    // its amount is added first: 1000.00 + 50.00 - 50.00 leaves 1000.00.
    Currency tresorerie = FSoldeCaisse + MontantLigneModifiee;
    for (int32_t i = 0; i < n; ++i) {
      const TLigneEcriture l = FGenererEcriture->LLignes(i);
      if (Trim(l.CPT_CODE) != caisse) tresorerie -= MouvementDossier(l);
    }
    // A negative treasury balance is shown as a positive credit. The last argument of the display
    // is true for such a balance on an account beginning with 53.
    const Currency credit = tresorerie < Currency() ? Currency() - tresorerie : Currency();
    FVue.AfficherTresorerie(true, tresorerie < Currency() ? Currency() : tresorerie, credit,
                            credit > Currency() && caisse.rfind("53", 0) == 0);
  }
  // Posting needs a balanced entry with at least one line and no line under correction; an empty
  // entry balances too, hence the count.
  FValiderActif = FNumLgnCourant == -1 && solde.Brut() == 0 && n > 0;
  FVue.ActiverValider(FValiderActif);
}

// ---- Posting -------------------------------------------------------------------------------------------------------

void TSaisieEcrStandard::Valider() {
  if (FNumEcr >= -1 && FValiderActif) ValiderEcritureSaisie();
}

// Checks and posts the entry, then reloads the list whether or not it was posted. It returns
// nothing: callers learn the outcome from FEcritureOuverte, which the posting callback sets to
// false on success.
void TSaisieEcrStandard::ValiderEcritureSaisie() {
  TGenererEcriture& g = *FGenererEcriture;
  EffacerAvertissementPiece();
  g.SetControles(true);
  const TErreurEcriture e = g.ControlerEcriture();
  g.SetControles(false);
  if (e == eeOk) {
    FVue.Focaliser(zseCredit);
    // The document is filed before the posting, so that its link is part of the entry when it is
    // stored.
    ArchiverDocumentPaniere();
    ProposerORIApresValidation();
    // Read before the posting runs, as the callback may close the form or change what is shown.
    const bool paniere = FVue.PaniereVisible();
    FAttenteValider->Executer();
    FVue.DefinirPleinEcran(FCochePleinEcran);
    if (paniere && FNumEcr == -1 && !FEcritureOuverte) FVue.EcriturePosteePaniere();
  }
  ChargerListeEcritures(1, ">", false, tfeToutes, toeToutes, true);
  int32_t jour = 0;
  // Posting has reset the day, so the last one typed is put back for the next entry: "7" returns
  // as "07".
  if (TryStrToInt(Trim(FNbJour), jour)) FVue.DefinirTexte(zseJour, DeuxChiffres(jour));
  FVue.Focaliser(zseJour);
  FListeCptModif.clear();
}

void TSaisieEcrStandard::ArchiverDocumentPaniere() {
  TGenererEcriture& g = *FGenererEcriture;
  if (!FVue.PaniereVisible() || ModeBordereau() || !FVue.LierDocumentPaniere() || g.GetNbLignes() == 0) return;
  const TEcriture e = g.GetEcriture();
  // An entry that already has a document keeps it, and a second validation after a refused posting
  // does not file the document again.
  if (!Trim(e.ECR_GED).empty()) return;
  const TLigneEcriture l = g.LLignes(0);
  std::string libelle;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (comptes.FindKey({Variant(Trim(l.CPT_CODE))})) libelle = comptes.FieldByName("CPT_LIB").AsString();
  TDateTime date = 0;
  // A day that does not exist in the month files nothing, as the document's name and filing both
  // need the date.
  if (!TryEncodeDate(e.ECR_ANNEE, e.ECR_MOIS, l.LE_JOUR, date)) return;
  std::string nom;
  ConstruireNomDocument(e.JNL_CODE, l.LE_PIECE, l.LE_FACTURE, l.CPT_CODE, libelle, date, l.LE_DEB_ORG - l.LE_CRE_ORG,
                        std::string(1, e.ECR_MON), "", nom);
  // An invoice of the e-invoicing platform is known by the basket document before it is filed.
  const int64_t docPaniere = FVue.DocumentPaniereEnCours();
  // Stays empty when the basket gives a negative document number, and the status step at the end
  // is then skipped. The information is read here, before the document leaves for the store.
  std::unique_ptr<TMajStatutPa> statutPA;
  TInfoDocPA infoPA;
  if (docPaniere >= 0) {
    statutPA = std::make_unique<TMajStatutPa>();
    infoPA = statutPA->RecupererInfosDocument(docPaniere);
  }
  // An id above 0 means that the document was filed; 42 makes the link "GED;42". Otherwise the
  // status row carries 0 as document id.
  const int32_t id = FVue.ArchiverDocumentPaniere(e.JNL_CODE, date, nom);
  // A document the store did not take leaves the entry without link; it is posted all the same.
  if (id > 0)
    g.ModifierEcriture(e.ECR_ANNEE, static_cast<uint8_t>(e.ECR_MOIS), e.JNL_CODE, e.ECR_EXT, e.ECR_REF,
                       Format("GED;%d", id), e.ECR_TYPE_FACT);
  // The platform invoice's status row follows the entry, so that its payment is reported later.
  if (statutPA && statutPA->TraiterStatutFacture(infoPA, id > 0 ? id : 0, std::max(g.GetEcriture().ECR_CODE, 0))) {
    TLigneStatutPA ligne;
    ligne.SP_DAA_ID = id > 0 ? id : 0;
    ligne.SP_DOC_PIC = infoPA.IdPic;
    ligne.SP_DATE = infoPA.DateDispo;
    ligne.SP_STATUT = infoPA.StatutPic;
    g.AjouterStatutPA(ligne);
  }
}

// Does the posting while the wait window is shown. A refusal by the generator returns at once with
// FEcritureOuverte still true and the lines in place. On success it saves the counters, updates
// the journal and opens a new entry.
void TSaisieEcrStandard::AttenteValiderSurTraitement(TAttente*) {
  TGenererEcriture& g = *FGenererEcriture;
  if (NatureJournal() == njODSituation) {
    const TEcriture ecr = g.GetEcriture();
    // The reversal box is written to the header before posting, since it may have been changed
    // after the first line created that header.
    g.ModifierEcriture(ecr.ECR_ANNEE, ecr.ECR_MOIS, ecr.JNL_CODE, FVue.Extournable(), ecr.ECR_REF, ecr.ECR_TYPE_FACT);
  }
  const std::string piece = FVue.Texte(zsePiece);
  if (g.Valider(true) != eeOk) return;
  FEcritureOuverte = false;
  FDerEcrCodeValide = g.DerNumEcrValidee();
  if (FNumEcr == -1) {
    // The lines' balance rows may have been created while the entry was keyed.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableBALANCEBrute()});
    g.MajVisasRevCompte();
  }
  if (GestionMultiHTActive() && FCompteurHT->Actif()) {
    // Saved here, because SetNumEcr(-2) throws the counts away without saving them.
    FCompteurHT->Enregistrer();
    FCompteurHT->Raz();
  }
  FValiderActif = false;
  FVue.ActiverValider(false);
  // Only a new entry moves the journal's last piece on: correcting an older one must not take the
  // numbering back, and the balancing marker is no piece number.
  if (FNumEcr == -1 && piece != PieceReequilibrage && JournalTrouve()) {
    TKELTable& j = TableJournal();
    KELBdd::EditerEnreg(j);
    j.FieldByName("JNL_DER_PIECE").SetAsString(piece);
    // Year and month are compared as one number: 202403 is below 202404, so April replaces March,
    // while an entry keyed later for February leaves the last period as it is.
    if (j.FieldByName("JNL_DER_ANNEE").AsInteger() * 100 + j.FieldByName("JNL_DER_MOIS").AsInteger() <
        FAnnee * 100 + FMois) {
      j.FieldByName("JNL_DER_ANNEE").SetAsInteger(FAnnee);
      j.FieldByName("JNL_DER_MOIS").SetAsInteger(FMois);
    }
    KELBdd::ValiderOuAnnulerEnreg(j);
    FVue.AfficherJournal(LegendeJournal(), j.FieldByName("JNL_DATE_BLOQ").AsDateTime() != 0);
  }
  // Released while FNumEcr still holds the code, which the next line replaces by -1.
  if (FNumEcr >= 0) LibererEcriture(FNumEcr);
  SetNumEcr(-1);
  RafraichirORI();
  // The request is cleared before closing, so that it serves once.
  if (FermerAuto) {
    FermerAuto = false;
    FVue.Fermer(true);
  }
}

// ---- Leaving -------------------------------------------------------------------------------------------------------

bool TSaisieEcrStandard::AjouterLigneReequilibrage() {
  TGenererEcriture& g = *FGenererEcriture;
  // The account goes through the field because the control reads it there and may change it; the
  // line is then stored with the field's content, not with the bare "471".
  FVue.DefinirTexte(zseCompte, "471");
  const TDateTime fin = FMois >= 1 ? EncodeDate(FAnnee, FMois, KELDateHeure::NbJoursMois(FMois, FAnnee)) : 0;
  if (!ControleCompteSaisi(FVue.EditCompteLigne(), DataModuleBDDCompta().TableCOMPTE(), FJournal, true, true, nullptr, fin))
    return false;
  // The gap goes to the weaker side: debits of 100.00 against credits of 80.00 give a credit of
  // 20.00.
  Currency deb, cre;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    deb += g.LLignes(i).LE_DEB_ORG;
    cre += g.LLignes(i).LE_CRE_ORG;
  }
  // Reading the last line requires at least one; FermetureDemandee tests that before calling.
  const TLigneEcriture derniere = g.LLignes(g.GetNbLignes() - 1);
  const double taux = g.GetEcriture().ECR_MON == MonnaieDossier() || g.GetEcriture().ECR_MON == 'E' ? 1.0 : derniere.LE_TAUX;
  const std::string facture = JournalAvecNumFacture(FJournal) ? PieceReequilibrage : "";
  g.SetControles(true);
  const TErreurEcriture e =
      g._AjouterLigne(derniere.LE_JOUR, PieceReequilibrage, facture, "Rééquilibrage d'écriture",
                      deb >= cre ? Currency() : cre - deb, deb >= cre ? deb - cre : Currency(),
                      Trim(FVue.Texte(zseCompte)), "", taux, 0, 'R', Currency(), " ", "", "", false, Currency(), "", "");
  g.SetControles(false);
  if (e != eeOk) return false;
  FListeCptModif.insert("471");
  FVue.DefinirTexte(zsePiece, PieceReequilibrage);
  CalculerTotauxEcriture();
  return true;
}

// Decides whether the form may be left and gives up, posts or balances the entry in progress on
// the way. True means that no entry is left open in the way; false keeps the user in the form. A
// balanced entry is posted without a question when it is not a new one beside the basket.
bool TSaisieEcrStandard::FermetureDemandee() {
  TGenererEcriture& g = *FGenererEcriture;
  // Read before the box is cleared below, or the full-screen setting would be saved as off each
  // time.
  const bool pleinEcran = FVue.PleinEcran(), moisEnCours = MoisEnCours;
  FCochePleinEcran = false;
  FVue.DefinirPleinEcran(false);
  bool peut = false;
  if (FVue.CadreAffiche()) {
    // The frame keys its entry line by line into the store: leaving gives it up, once the collaborator agrees.
    // Only the frame's own entry not yet validated is given up: the lines the generator still holds after a
    // validation, or those of an entry loaded for correction, are stored entries and stay.
    peut = !FVue.EcritureCadreEnSaisie() ||
           KelMessageDlg::Afficher("Une écriture est en cours de saisie, en quittant celle-ci sera annulée, êtes-vous sûr "
                                   "de vouloir quitter ?",
                                   mtWarning, mbYesNo) == mrYes;
    if (!peut) {
      FVue.RefusFermetureCadre();
    } else {
      const int32_t code = g.GetEcriture().ECR_CODE;
      // The entry is given up only if its code is found in the store and the view confirms that it
      // abandoned it; a missing row leaves the generator alone.
      if (code > 0 && !KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_CODE").empty() &&
          FVue.AbandonnerEcritureCadre()) {
        FEcritureOuverte = false;
        AnnulerSaisieEcriture();
      }
    }
  } else if (FNumEcr == -2) {
    peut = true;
  } else if (FEcritureOuverte && g.GetNbLignes() > 0) {
    if (g.GetSolde().Brut() == 0 && FVue.PaniereVisible() && FNumEcr == -1) {
      // Beside the basket a balanced new entry is posted by its own command, the document with it. A stored entry
      // under correction is never given up here: giving it up would delete it; it is posted as below.
      peut = KelMessageDlg::Afficher("Une écriture équilibrée est prête pour la validation, en quittant celle-ci sera "
                                     "annulée, êtes-vous sûr de vouloir quitter ?",
                                     mtWarning, mbYesNo) == mrYes;
      if (peut) AnnulerSaisieEcriture();
    } else if (g.GetSolde().Brut() == 0) {
      ValiderEcritureSaisie();
      // The posting gives no result, so success is read from the entry's state. If the generator
      // refused it, the lines remain and the form stays open.
      if (!FEcritureOuverte || g.GetNbLignes() == 0) {
        if (FEcritureOuverte) g.Annuler();
        FEcritureOuverte = false;
        SetNumEcr(-2);
        peut = true;
      }
    } else if (KelMessageDlg::Afficher("L'écriture doit être équilibrée pour pouvoir quitter la saisie !\r\nVoulez-vous "
                                       "équilibrer automatiquement cette écriture sur le compte 471 avant et quitter ?",
                                       mtWarning, mbYesNo) == mrYes) {
      if (AjouterLigneReequilibrage()) {
        ValiderEcritureSaisie();
        if (!FEcritureOuverte) {
          SetNumEcr(-2);
          peut = true;
          FVue.Fermer(false);
        }
      }
    } else {
      FVue.Focaliser(zseGrilleLignes);
    }
  } else {
    // An entry opened but left without lines is dropped without a question.
    if (FEcritureOuverte) g.Annuler();
    FEcritureOuverte = false;
    SetNumEcr(-2);
    peut = true;
  }
  if (peut && FEnregistrerCoche) {
    TRegistre r;
    r.SetChemin(CheminRegistreCoches());
    try {
      r.Charger();
      r.Champ("PleinEcran", false).SetAsBoolean(pleinEcran);
      r.Champ("Mois", false).SetAsBoolean(moisEnCours);
      r.Enregistrer();
    } catch (const EGestionRegistre&) {
      // The boxes are a comfort: a key that cannot be written does not keep the user in the form.
    }
  }
  if (peut) {
    FVue.DefinirTexte(zseReglement, "R");
    FVue.DefinirMontant(zseDebit, Currency());
    FVue.DefinirMontant(zseCredit, Currency());
  }
  // Whatever the answer, what the recognition retained of the document is forgotten.
  ReinitialiserReconnaissance(FVue.DocumentReconnu());
  return peut;
}

void TSaisieEcrStandard::AnnulerSaisieEcriture() {
  FVue.ViderLignes();
  // Annuler runs only while an entry is open, so a second call just resets the display. The order
  // counts: the generator's entry is dropped first, then the state goes to -2.
  if (FEcritureOuverte) FGenererEcriture->Annuler();
  FEcritureOuverte = false;
  SetNumEcr(-2);
  RafraichirORI();
  ChargerListeDefaut();
}

// Prepares the header handed to simplified entry. For a journal of a nature other than 1 or 2 it
// comes back with its default values, which tells the caller that nothing can be taken over.
TSaisieEcrStandard::TEnteteSaisieSimple TSaisieEcrStandard::EnteteSaisieSimple() const {
  TEnteteSaisieSimple e;
  const int32_t nature = NatureJournal();
  if (nature != 1 && nature != 2) return e;
  e.Nature = nature;
  int32_t jour = 0;
  // A day that does not fit the month gives a date of 0, while the rest of the header is still
  // filled.
  if (TryStrToInt(Trim(FVue.Texte(zseJour)), jour) && !TryEncodeDate(FAnnee, FMois, jour, e.Date)) e.Date = 0;
  e.Journal = FJournal;
  const std::string compte = Trim(FVue.Texte(zseCompte));
  // Only a third-party account is passed on as Tiers; any other account in the field is left out.
  if (EstCompteTiers(compte)) e.Tiers = compte;
  e.Piece = FVue.Texte(zsePiece);
  e.Libelle = FVue.Texte(zseLibelle);
  return e;
}

// Returns to the same journal and period after simplified entry, going through state -2 and then
// -1 so that the next piece number is proposed afresh. Another journal, or no period yet, returns
// false and changes nothing.
bool TSaisieEcrStandard::ReprendreApresSaisieSimple(const std::string& DernierJournal) {
  const std::string journal = Trim(FVue.Texte(zseJournal));
  if (journal.empty() || journal != DernierJournal || FMois < 1 || FAnnee < 1) return false;
  AnnulerSaisieEcriture();
  OuvrirSaisieJournal(false);
  return true;
}

// From the journal field Escape closes the form; from elsewhere it gives up or posts the entry and
// returns to the choice of journal. The result is true only when the form was closed.
bool TSaisieEcrStandard::Echap() {
  if (FVue.ZoneFocus() == zseJournal) {
    // Through the close query as any other way out, so that what it records is recorded here too.
    if (!FermetureDemandee()) return false;
    FVue.Fermer(false);
    return true;
  }
  if (FermetureDemandee()) {
    FVue.AfficherPanneauChoix(true);
    FVue.ActiverSaisie(false);
    FVue.Focaliser(zseJournal);
  }
  return false;
}

void TSaisieEcrStandard::Fermer() {
  TConnexionJournal::DeConnecterUtilisateurJournal();
  LibererEcriture(-1);
  // Leaving the entry module: the balance is checked against the entries when the dossier opened out of balance.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
}

// ---- The stored-entry list ----------------------------------------------------------------------------------------

void TSaisieEcrStandard::ChargerListeEcritures(int32_t ColonneTri, const std::string& Sens, bool ExclureEcritureEnCours,
                                               TFiltreEcr FiltreVerif, TOrigineEcr FiltreOrigine, bool ArrierePlan) {
  // A load still running in the background uses the same query, so it is waited for before the
  // query is closed and given new SQL.
  FVue.AttendreChargementListe();
  if (FJournal.empty() || !JournalTrouve()) return;
  TOptionsListeEcritures o;
  o.JnlType = TableJournal().FieldByName("JNL_TYPE").AsString();
  o.Annee = FAnnee;
  o.Mois = FMois;
  o.MoisEnCours = MoisEnCours;
  o.Origine = FiltreOrigine;
  o.Verification = FiltreVerif;
  // -1 excludes nothing; the entry in progress is left out only when asked and when one is open.
  o.EcrCodeExclu = ExclureEcritureEnCours && FEcritureOuverte ? FGenererEcriture->GetEcriture().ECR_CODE : -1;
  o.ColonneTri = ColonneTri;
  o.Sens = Sens;
  FOrdreTri = ColonneTri;
  FSensTri = Sens;
  FTypeJournalListe = o.JnlType;
  // The lines of the statement are kept because Rechercher builds its own query from them, which
  // makes a search cover the same journal, period and filters as the list.
  FLignesListe = LignesSQLListeEcritures(o);
  TKELQuery& q = *FQuery;
  q.DisableControls();
  try {
    q.Close();
    std::string texte;
    for (const std::string& l : FLignesListe) texte += l + "\n";
    q.SetSQL(texte);
    q.ParamByName("JNL").SetAsString(FJournal);
    q.ParamByName("A").SetAsInteger(FAnnee);
    q.ParamByName("M").SetAsInteger(FMois);
    // If the view takes the load over, the query is not opened here, but the filters are still
    // recorded for the next sort or filter.
    if (ArrierePlan && DataModuleBDDCommun().ModeAccesClient() && FVue.ChargerListeEnArrierePlan(q)) {
      FFiltreOrigine = FiltreOrigine;
      FFiltreVerif = FiltreVerif;
      return;
    }
    q.Open();
    // Moves to the last row, which also brings in all the rows before it.
    q.Last();
  } catch (...) {
    // After a failure the controls are enabled and the view is told before the error goes on, so
    // the grid is not left frozen.
    q.EnableControls();
    FVue.ListeRechargee();
    throw;
  }
  q.EnableControls();
  FFiltreOrigine = FiltreOrigine;
  FFiltreVerif = FiltreVerif;
  FVue.ListeRechargee();
}

void TSaisieEcrStandard::ViderListeEcritures() {
  FVue.AttendreChargementListe();
  FQuery->Close();
  FVue.ListeRechargee();
}

void TSaisieEcrStandard::ClicTitre(int32_t Colonne) {
  if (!ColonneTriable(Colonne)) return;
  // The current column and direction are passed so that a second click on the same title can turn
  // the order round. Both filters are kept.
  ChargerListeEcritures(Colonne, SensApresClicTitre(Colonne, FOrdreTri, FSensTri), false, FFiltreVerif, FFiltreOrigine);
}

// Changes one filter, keeps the other and returns to the first column's order.
void TSaisieEcrStandard::FiltrerOrigine(TOrigineEcr Origine) { ChargerListeEcritures(1, ">", false, FFiltreVerif, Origine); }

void TSaisieEcrStandard::FiltrerVerification(TFiltreEcr Filtre) {
  ChargerListeEcritures(1, ">", false, Filtre, FFiltreOrigine);
}

bool TSaisieEcrStandard::PositionnerSurEcriture(int32_t Code) {
  FVue.AttendreChargementListe();
  TKELQuery& q = *FQuery;
  auto apres = q.AfterScroll;
  // The scroll handler is taken off during the search so that it does not react to the move, and
  // is put back after an error as well.
  q.AfterScroll = nullptr;
  bool trouve = false;
  try {
    trouve = q.Active() && q.Locate("ECR_CODE", {Variant(Code)}, {});
  } catch (...) {
    q.AfterScroll = apres;
    throw;
  }
  q.AfterScroll = apres;
  // A missing entry raises an error, so the method does not return false; a caller that accepts an
  // absent entry must catch it.
  if (!trouve) throw EGestion(Format("Ecriture %d non trouvé !", Code));
  return true;
}

bool TSaisieEcrStandard::MarqueVerificationOfferte() {
  return !DataModuleBDDCommun().ModeAccesClient() || ConnexionCollaborateur().AccesClientComptaEntWeb();
}

void TSaisieEcrStandard::MarquerVerification() {
  if (LstEcrCodeSelect.empty() || !FQuery->Active() || FQuery->IsEmpty()) return;
  // The new mark is worked out from the current row and given to all selected entries, even if
  // their marks differed before. The selection is then emptied, so a second call does nothing
  // until entries are chosen again.
  MarquerVerificationEcritures(LstEcrCodeSelect, ValeurMarqueVerification(FQuery->FieldByName("ECR_VERIF").AsString()));
  LstEcrCodeSelect.clear();
  ChargerListeEcritures(1, ">", false, FFiltreVerif, FFiltreOrigine);
}

// ---- Search --------------------------------------------------------------------------------------------------------

void TSaisieEcrStandard::Rechercher(TTypeRechercheEcr Type, const std::string& Texte) {
  // The old results go first, so a search that cannot run or finds nothing leaves none to browse.
  LstRecherche.clear();
  IndexRecherche = 0;
  // The search extends the list's own statement and therefore needs a list that is open, not empty
  // and built from at least three lines of SQL.
  if (FQuery->Active() && !FQuery->IsEmpty() && FLignesListe.size() >= 3) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    const std::string condition = ConditionRechercheEcr(Type, Texte, FMultiDevise, a);
    if (!condition.empty()) {
      const std::vector<std::string> lignes = LignesSQLRechercheEcr(
          FLignesListe, condition, Type, Texte, !ModeBordereau(), NatureJournal());
      std::string texte;
      for (const std::string& l : lignes) texte += l + "\n";
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", texte, false);
      // The same three parameters as the list, since its conditions are taken over as they are.
      q->ParamByName("JNL").SetAsString(FJournal);
      q->ParamByName("A").SetAsInteger(FAnnee);
      q->ParamByName("M").SetAsInteger(FMois);
      q->Open();
      for (q->First(); !q->Eof(); q->Next()) LstRecherche.push_back(q->FieldByName("LE_CODE").AsInteger());
      // Moves the list to the first line found. IndexRecherche is 0 and matches it, and the browse
      // buttons become active from two results on.
      if (!LstRecherche.empty()) FQuery->Locate("LE_CODE", {Variant(LstRecherche.front())}, {});
    }
  }
  FVue.ActiverResultatsRecherche(LstRecherche.size() > 1);
}

void TSaisieEcrStandard::ResultatSuivant() {
  if (LstRecherche.empty()) return;
  ++IndexRecherche;
  // Past the end the index is brought back to the last result: with three results, index 2 goes to
  // 3, then back to 2 with the message, so going back afterwards reaches index 1 at once.
  if (IndexRecherche < static_cast<int32_t>(LstRecherche.size())) {
    FQuery->Locate("LE_CODE", {Variant(LstRecherche[IndexRecherche])}, {});
  } else {
    IndexRecherche = static_cast<int32_t>(LstRecherche.size()) - 1;
    KelMessageDlg::Afficher("Recherche terminée.", mtInformation, mbOKSeul);
  }
}

void TSaisieEcrStandard::ResultatPrecedent() {
  if (LstRecherche.empty()) return;
  --IndexRecherche;
  // Same rule at the start: the index stays at 0 and the list does not move.
  if (IndexRecherche < 0) {
    IndexRecherche = 0;
    KelMessageDlg::Afficher("Recherche terminée.", mtInformation, mbOKSeul);
  } else {
    FQuery->Locate("LE_CODE", {Variant(LstRecherche[IndexRecherche])}, {});
  }
}

void TSaisieEcrStandard::ReinitialiserRecherche() {
  LstRecherche.clear();
  IndexRecherche = 0;
  FVue.ActiverResultatsRecherche(false);
}

}  // namespace kel
