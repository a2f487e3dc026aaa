// The grid entry's tool windows seen from the sheet: an account taken from the chart, the manual lettering of the
// current account and what it changes in the entry being keyed, the journal print's period, the dossier's settings
// read again; the document links of lines and entries; and the form's cache of third parties (their codes and
// payment modes by account and source).
#include <algorithm>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "accounting/Analytique.h"
#include "accounting/PlanComptableListe.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/forms/SaisieEcr.h"
#include "foundation/KELFormater.h"
#include "vat/common/OutilsTVA.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/NomDocumentJournal.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

// Writes the chosen account and its label into the current row without posting it, so the user can
// still cancel. A row being inserted counts as current even while the table holds no other row.
// The result says only whether the row was written: the third-party cache and the COMPTE table are
// refreshed in both cases.
bool TSaisieEcrGrille::CompteChoisiDansPlan(const std::string& Compte) {
  TMemTable& f = *FFeuille;
  const bool surLigne = f.Active() && (f.State() == dsInsert || f.State() == dsEdit || !f.IsEmpty());
  const std::string code = Trim(Compte);
  bool ecrit = false;
  if (!code.empty() && surLigne) {
    // A row already in edit or insert keeps its state and its typed values; only a browsed row has
    // to be opened first.
    if (f.State() == dsBrowse) f.Edit();
    f.FieldByName("CPT_CODE").SetAsString(code);
    f.FieldByName("LE_LIB").SetAsString(LibelleCompte(code));
    FVue.SelectionnerColonne("CPT_CODE", false);
    ecrit = true;
  }
  ChargerTiers();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  return ecrit;
}

// Settles the row being typed, then checks that the current account can be lettered. Compte is
// filled before the checks, so it may hold a value even when the result is false; LeCode is set on
// success only.
bool TSaisieEcrGrille::PreparerLettrage(std::string& Compte, int32_t& LeCode) {
  TMemTable& f = *FFeuille;
  if (f.Active() && (f.State() == dsEdit || f.State() == dsInsert)) {
    // A blank row is dropped rather than posted. For a typed row, a refused post stops the
    // lettering unless FAnnulee is set.
    if (LigneVide())
      f.Cancel();
    else if (!PosterLigne() && !FAnnulee)
      return false;
  }
  Compte = FCompteCourant;
  if (Trim(Compte).empty()) {
    KelMessageDlg::Afficher("Aucun compte sélectionné !", mtWarning, mbOKSeul);
    return false;
  }
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // The search moves the cursor of the shared COMPTE table, and CPT_LETTRABLE below is read from
  // the record found. An account absent from that table raises an exception, whereas the other
  // refusals show a message.
  if (!comptes.FindKey({Variant(Compte)})) throw EGestion("Fichier incorrect ");
  if (comptes.FieldByName("CPT_LETTRABLE").AsString() == "N") {
    KelMessageDlg::Afficher("Le compte en cours n'est pas lettrable !", mtWarning, mbOKSeul);
    return false;
  }
  // No row and a negative code both become 0, so a line coded -3 gives 0 and a line coded 42 gives
  // 42. GenerateurLettrage then treats anything below 1 as a line that is not stored.
  LeCode = f.Active() && !f.IsEmpty() && !f.Eof() ? std::max(f.FieldByName("LE_CODE").AsInteger(), 0) : 0;
  return true;
}

// Gives the generator only for a line without a stored code; a stored line, or a generator that is
// not the local one, gives null. The object still belongs to FGenererEcriture, so the caller must
// not delete it.
IGenererEcriture* TSaisieEcrGrille::GenerateurLettrage(int32_t LeCode) {
  if (LeCode >= 1) return nullptr;
  return dynamic_cast<TGenererEcritureLocale*>(FGenererEcriture.get());
}

// Brings the result of the lettering back in order: the base tables first, then the generator's
// lines, then the sheet. An entry that is balanced or has no lines allows a full reload of the
// sheet, while an unbalanced one is patched row by row.
void TSaisieEcrGrille::ApresLettrage(int32_t LeCode) {
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE(), DataModuleBDDCompta().TableECRITURE()});
  IGenererEcriture& g = *FGenererEcriture;
  ReporterLettrageGenerateur(g);
  const int32_t ecr = g.GetEcriture().ECR_CODE;
  if (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) {
    // Reading the sheet again would drop the changes of the unbalanced entry: only its rows take the lettering.
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      const TLigneEcriture l = g.LLignes(i);
      // Rows are matched by LE_CODE, so a line without a positive code has nothing reliable to
      // match on and is left alone.
      if (l.LE_CODE <= 0) continue;
      ModifierLignes(
          ecr, [&](TMemTable& t) { return t.FieldByName("LE_CODE").AsInteger() == l.LE_CODE; },
          [&](TMemTable& t) {
            t.FieldByName("LE_LET").SetAsString(l.LE_LET);
            t.FieldByName("LE_LETP1").SetAsBoolean(l.LE_LETP1);
            t.FieldByName("LE_LET_PARTIEL").SetAsBoolean(l.LE_LET_PARTIEL);
            // The displayed letter gets a star when LE_LETP1 is set: "AB" shows as "AB*".
            // LE_LET_PARTIEL has no effect on this text.
            t.FieldByName("TMP_LET").SetAsString(l.LE_LET + (l.LE_LETP1 ? "*" : ""));
          });
    }
    CalculerTotauxEcriture(false);
  } else {
    if (!ChargerFeuille(true, LeCode, false)) return;
    // The reset must come before ApresDefilement, so that the row's entry is loaded again into the
    // generator even if the cursor is still on the same entry. The value also differs from the -1
    // used when there is no row.
    FNumEcr = -2;
    ApresDefilement();
  }
}

// Creates the cache at the first request and hands out the same object afterwards. Creating it
// does not fill it: that is done by Charger, through ChargerTiers.
TTiersBanquesSaisie& TSaisieEcrGrille::Tiers() {
  if (!FTiers) FTiers = std::make_unique<TTiersBanquesSaisie>();
  return *FTiers;
}

void TSaisieEcrGrille::ChargerTiers() { Tiers().Charger(); }

int32_t TSaisieEcrGrille::CodeTiers(const std::string& Compte, bool Dossier) { return Tiers().CodeTiers(Compte, Dossier); }

std::string TSaisieEcrGrille::ModeReglementTiers(const std::string& Compte) { return Tiers().ModeReglement(Compte); }

// Chooses between showing a third party and offering to add it, once per source. The shared source
// concerns only accounts starting with F: if such an account is known in the dossier but not in
// the shared source, Dossier is Tiers and Commun is AjouterTiers. Other managed accounts leave
// Commun at its default, and an unmanaged or empty account leaves both.
TSaisieEcrGrille::TMarquesTiers TSaisieEcrGrille::MarquerMenuTiers() {
  TMarquesTiers m;
  const std::string compte = FCompteCourant;
  if (compte.empty() || !CompteGereTiers(compte, FInfoJnl.Nature == 3)) return m;
  m.Dossier = CodeTiers(compte, true) > 0 ? TMarqueTiers::Tiers : TMarqueTiers::AjouterTiers;
  if (compte[0] == 'F') m.Commun = CodeTiers(compte, false) > 0 ? TMarqueTiers::Tiers : TMarqueTiers::AjouterTiers;
  return m;
}

// Works out the dates proposed for printing the journal. Without a journal, month or year it
// returns false and leaves both dates untouched. For February 2024 with rows, the end is 29
// February; the start is 1 February if LimiterAuMois is set, otherwise the first day of the fiscal
// year.
bool TSaisieEcrGrille::PeriodeEditionJournal(TDateTime& Debut, TDateTime& Fin) const {
  if (FJournal.empty() || FMois < 1 || FAnnee < 1) return false;
  const TDateTime debutExercice = FSaisieNP1 ? DebutExerciceNPlus(1) : FReglages.DebutExercice;
  const TDateTime finExercice = FSaisieNP1 ? FinExerciceNPlus(1) : FReglages.FinExercice;
  TMemTable& f = *FFeuille;
  // With no current row the period is the whole fiscal year, whatever LimiterAuMois says.
  if (!f.Active() || f.IsEmpty() || f.Eof()) {
    Debut = debutExercice;
    Fin = finExercice;
    return true;
  }
  Debut = LimiterAuMois ? EncodeDate(FAnnee, FMois, 1) : debutExercice;
  Fin = EncodeDate(FAnnee, FMois, DaysInAMonth(FAnnee, FMois));
  return true;
}

int32_t TSaisieEcrGrille::LeCodeCourant() {
  TMemTable& f = *FFeuille;
  return f.Active() && !f.IsEmpty() ? f.FieldByName("LE_CODE").AsInteger() : -1;
}

// As with LeCodeCourant, -1 stands for no current row, so a caller needs to test for a positive
// code before using it as a key.
int32_t TSaisieEcrGrille::EcrCodeCourant() {
  TMemTable& f = *FFeuille;
  return f.Active() && !f.IsEmpty() ? f.FieldByName("ECR_CODE").AsInteger() : -1;
}

// Used when the base has changed under a row and the cursor must come back to it. If the reload
// fails, FNumEcr and the loaded entry are left as they were.
bool TSaisieEcrGrille::RechargerSurLigne(int32_t LeCode) {
  if (!ChargerFeuille(true, LeCode, true)) return false;
  FNumEcr = -2;
  ApresDefilement();
  return true;
}

// An explicit selection wins and is returned as it is. Otherwise the command applies to the
// current row's entry, and an entry without a positive code gives an empty list, which callers
// take as nothing to do.
std::vector<int32_t> TSaisieEcrGrille::EcrituresCommande(const std::vector<int32_t>& Selection) {
  if (!Selection.empty()) return Selection;
  const int32_t ecr = EcrCodeCourant();
  if (ecr > 0) return {ecr};
  return {};
}

bool TSaisieEcrGrille::CopierEcritures(const std::vector<int32_t>& Selection) {
  const std::vector<int32_t> codes = EcrituresCommande(Selection);
  if (codes.empty()) return false;
  TListeEntier liste;
  for (const int32_t c : codes) liste.Ajouter(c);
  CopierEcrituresPressePapier(liste);
  return true;
}

// Makes sure no row is left half typed before entries are pasted. True means that pasting may go
// on: the sheet was inactive or browsing, the blank row was dropped, or the typed row was posted.
bool TSaisieEcrGrille::PreparerCollerEcritures() {
  if (Trim(FJournal).empty()) {
    KelMessageDlg::Afficher("ATTENTION !\r\nVous n'avez pas renseigner de code journal pour coller votre écriture.\r\n"
                            "Merci d'en saisir un avant de continuer.",
                            mtWarning, mbOKSeul);
    return false;
  }
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.State() == dsBrowse) return true;
  if (f.State() == dsInsert && LigneVide()) {
    // Events are muted so that cancelling the blank row does not run the sheet's handlers;
    // AnnulerLigne then does the follow-up explicitly. The former value is restored, not simply
    // true, in case a caller had already muted them.
    const bool actifs = FEvenementsActifs;
    FEvenementsActifs = false;
    f.Cancel();
    FEvenementsActifs = actifs;
    AnnulerLigne();
    return true;
  }
  return PosterLigne();
}

void TSaisieEcrGrille::ApresModificationEcritures(int32_t LeCode) {
  // The moved or copied entries are read from the base again; the row's entry is loaded afresh into the
  // generator (cancelling it there would delete the stored entry).
  ChargerFeuille(true, LeCode, false);
  FNumEcr = -2;
  ApresDefilement();
}

// Lets the user pick the invoices settled by the current line, then writes the total, piece number
// and label back to it. Colonne receives the amount column that was written and stays empty if the
// amount did not change. False always comes with an empty Colonne.
bool TSaisieEcrGrille::SelectionnerFacturesReglement(std::string& Colonne) {
  Colonne.clear();
  if (!MenuGrille(false, {}).SelectionFactures || !FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement))
    return false;
  TMemTable& f = *FFeuille;
  const int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
  TDateTime date = 0;
  // The day is typed separately from the month and year, so it can be impossible: day 31 in an
  // April sheet is refused here.
  if (!TryEncodeDate(FAnnee, FMois, jour, date)) {
    KelMessageDlg::Afficher("Jour incorrect !", mtWarning, mbOKSeul);
    return false;
  }
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  const char type = CategorieCompte(compte);
  // The customer test comes first and excludes the supplier one, so both flags are never true
  // together. Both are false for a general account.
  const bool client = type == 'C' || EstCompteAcompteClient(compte);
  const bool fournisseur = !client && (type == 'F' || EstCompteAcompteFournisseur(compte));
  const Currency deb = f.FieldByName("LE_DEB_ORG").AsCurrency(), cre = f.FieldByName("LE_CRE_ORG").AsCurrency();
  TLigneReglementTVAEncais ligne;
  ligne.LeCode = f.FieldByName("LE_CODE").AsInteger();
  const std::string monnaie = Trim(f.FieldByName("ECR_MON").AsString());
  ligne.Monnaie = monnaie.empty() ? FReglages.MonnaieDossier : monnaie[0];
  ligne.CptCode = compte;
  // The sign depends on the kind of account: a credit of 1200 gives 1200 for a supplier, and -1200
  // for a customer or a general account.
  ligne.Solde = KELFormater::ArrondiMonnetaire(fournisseur ? cre - deb : deb - cre);
  ligne.DateEcr = date;
  const bool locale = dynamic_cast<TGenererEcritureLocale*>(FGenererEcriture.get()) != nullptr;
  // Only a line not yet stored is looked up in the local generator. In the other cases the index
  // stays at -1 and the window receives no generator, only the values in ligne.
  const int32_t index = ligne.LeCode < 1 && locale ? IndiceLigneGenerateur(ligne.LeCode) : -1;
  TReglementTVAEncais r;
  if (!FenetresSaisie().SelectionnerFacturesReglement(
          index >= 0 ? FGenererEcriture.get() : nullptr, index, ligne,
          client ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement, r)) {
    // When the selection is abandoned, a stored entry is loaded again so that the generator
    // returns to its stored content. An entry without a code has nothing to be read back from.
    const int32_t ecr = FGenererEcriture->GetEcriture().ECR_CODE;
    if (ecr > 0) ChargerEcritureGenerateur(ecr, false);
    return false;
  }
  // The row is opened for editing only after the window was accepted, so an abandoned selection
  // leaves a browsed row in browse state.
  if (f.State() == dsBrowse) {
    if (!AvantEdition()) return false;
    f.Edit();
  }
  if (r.SoldeLigneSel != ligne.Solde) {
    const Currency total = r.SoldeLigneSel;
    const Currency absolu = total < Currency() ? Currency() - total : total;
    // A general account keeps the side of the amount it had; a third party's follows the total's sign.
    const bool debit = !client && !fournisseur ? ligne.Solde > Currency() : total < Currency();
    Colonne = debit ? "LE_DEB_ORG" : "LE_CRE_ORG";
    f.FieldByName(Colonne).SetAsCurrency(absolu);
    // The opposite column is cleared so that the line carries its amount on one side only.
    f.FieldByName(debit ? "LE_CRE_ORG" : "LE_DEB_ORG").SetAsCurrency(Currency());
  }
  if (!r.NumPieceLigne.empty()) f.FieldByName("LE_PIECE").SetAsString(r.NumPieceLigne);
  if (!r.LibelleLigne.empty()) f.FieldByName("LE_LIB").SetAsString(r.LibelleLigne);
  // The split window keeps what the selection prepared for this line.
  FRazTmpTVAEncais = false;
  // A refused post still counts as a selection made: the values stay in the row for the user to
  // correct, and the lettering is not done.
  if (!PosterLigne()) return true;
  // The invoices are lettered with the settlement once its line is stored.
  const int32_t leCode = f.Active() && !f.IsEmpty() ? f.FieldByName("LE_CODE").AsInteger() : -1;
  // The code is read again after the post because the one in ligne may be that of a line not yet
  // stored. Without a positive code there is no rank, and so no lettering.
  const int32_t rang = leCode > 0 ? IndiceLigneGenerateur(leCode) : -1;
  if (r.FaireLettrage && rang >= 0) {
    LettrerLigneTVAEncais(rang, *FGenererEcriture, r.LetPartielCode);
    // The sheet shows the lettering without running the row's checks again.
    const bool actifs = FEvenementsActifs;
    FEvenementsActifs = false;
    f.Edit();
    f.FieldByName("LE_LET").SetAsString(FGenererEcriture->LLignes(rang).LE_LET);
    f.Post();
    FEvenementsActifs = actifs;
  }
  return true;
}

// Tells whether the current line can take an analytic split: the feature must be active, the entry
// neither blocked nor validated, the line's code not negative, and the account one that is split.
bool TSaisieEcrGrille::AnalytiquePossible() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty() || !GestionAnalytiqueActive()) return false;
  if (LigneBloquee() || EcritureValidee() || f.FieldByName("LE_CODE").AsInteger() < 0) return false;
  return CompteAnalytique(Trim(f.FieldByName("CPT_CODE").AsString()));
}

bool TSaisieEcrGrille::SaisirAnalytiqueLigne() {
  if (!AnalytiquePossible() || !FenetresSaisie().Disponible(IFenetresSaisie::fsAnalytique)) return false;
  TMemTable& f = *FFeuille;
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  const int32_t index = IndiceLigneGenerateur(le);
  if (index < 0) return false;
  const bool enEdition = f.State() == dsEdit || f.State() == dsInsert;
  // A row being typed tells the window not to treat the line as browsed. Its change is then not
  // followed by a reload, which would lose the values still being typed.
  const bool change = FenetresSaisie().SaisirAnalytique(*FGenererEcriture, index, !enEdition);
  if (change && !enEdition) RechargerSurLigne(le);
  return change;
}

// Another entry mode may open only if nothing is pending here: the generator is empty or balanced,
// and no typed row is waiting. A blank row in insert does not count as pending.
bool TSaisieEcrGrille::SaisieSimplePossible() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) return false;
  return !(f.Active() && (f.State() == dsEdit || f.State() == dsInsert) && !LigneVide());
}

// Collects what the simple entry window can start from, stopping as soon as something is missing.
// A journal that is neither purchases nor sales gives an empty header; without a row, only the
// nature and journal are filled.
TSaisieEcrGrille::TEnteteSaisieSimpleGrille TSaisieEcrGrille::EnteteSaisieSimple() {
  TEnteteSaisieSimpleGrille e;
  if (!FInfoJnl.JournalAchatVente()) return e;
  e.Nature = FInfoJnl.Nature;
  e.Journal = FJournal;
  TMemTable& f = *FFeuille;
  if (!f.Active() || (f.IsEmpty() && f.State() != dsInsert)) return e;
  const int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
  // An impossible day puts the date back to 0, so the header never carries a half-built date.
  if (jour > 0 && !TryEncodeDate(FAnnee, FMois, jour, e.Date)) e.Date = 0;
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  if (EstCompteTiers(compte)) e.Tiers = compte;
  e.Piece = f.FieldByName("LE_PIECE").AsString();
  e.Libelle = f.FieldByName("LE_LIB").AsString();
  return e;
}

// Takes the sheet up again only if the simple entry ended in the journal shown here; the codes are
// compared without surrounding spaces. A false result from this first test means nothing was
// touched.
bool TSaisieEcrGrille::ReprendreApresSaisieSimple(const std::string& DernierJournal) {
  if (FTexteJournal.empty() || Trim(FTexteJournal) != Trim(DernierJournal) || FMois < 1 || FAnnee < 1) return false;
  RazCompteurHT();
  FGenererEcriture->Annuler();
  ReinitialiserORI();
  TMemTable& f = *FFeuille;
  // The pending row is dropped with events muted, before the reload, so that its checks do not run
  // against the emptied entry.
  if (f.Active() && f.State() != dsBrowse) {
    const bool actifs = FEvenementsActifs;
    FEvenementsActifs = false;
    f.Cancel();
    FEvenementsActifs = actifs;
  }
  if (!ChargerFeuille(true, -1, false)) return false;
  FNumEcr = -2;
  ApresDefilement();
  return true;
}

bool TSaisieEcrGrille::ExtournablePossible() {
  TMemTable& f = *FFeuille;
  return FInfoJnl.Nature == 5 && f.Active() && (!f.IsEmpty() || f.State() == dsInsert);
}

// The flag belongs to the entry, not to one line, so it goes through the generator and then to all
// the entry's rows. Blocked and validated entries are refused with a message; the later refusals
// return false without one from this method.
bool TSaisieEcrGrille::ModifierExtournable(bool Extournable) {
  TMemTable& f = *FFeuille;
  if (!ExtournablePossible()) return false;
  if (LigneBloquee()) {
    if (LigneBloqueeEntreprise())
      KelMessageDlg::Afficher("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
                                  DateTimeToStr(FReglages.DateBlocageEntreprise),
                              mtWarning, mbOKSeul);
    else
      KelMessageDlg::Afficher("Ecriture bloquée. Modification interdite", mtWarning, mbOKSeul);
    return false;
  }
  if (EcritureValidee()) {
    KelMessageDlg::Afficher("Ecriture validée. Modification interdite", mtWarning, mbOKSeul);
    return false;
  }
  // Only an entry the user may change here: the right to correct entries, no other session holding it.
  if (!GrilleEditable()) return false;
  IGenererEcriture& g = *FGenererEcriture;
  if (g.GetEcriture().ECR_CODE <= 0) return false;
  // The typed row is posted first, so that it belongs to the entry when the header is changed.
  if ((f.State() == dsEdit || f.State() == dsInsert) && !LigneVide() && !PosterLigne()) return false;
  if (f.State() == dsInsert) f.Cancel();
  // The header is copied after the post, and its other values are passed back unchanged, because
  // ModifierEcriture takes the whole set.
  const TEcriture e = g.GetEcriture();
  if (g.ModifierEcriture(e.ECR_ANNEE, static_cast<uint8_t>(e.ECR_MOIS), e.JNL_CODE, Extournable, e.ECR_REF,
                         e.ECR_TYPE_FACT) != eeOk)
    return false;
  // Only a balanced entry is synchronised at once; an unbalanced one keeps the new flag in the
  // generator and the rows.
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&g); locale != nullptr && g.GetSolde() == Currency())
    locale->Synchroniser(true, e.ECR_CODE, false);
  ModifierLignes(e.ECR_CODE, [](TMemTable&) { return true; },
                 [&](TMemTable& t) { t.FieldByName("ECR_EXT").SetAsBoolean(Extournable); });
  return true;
}

// Fills the account and amount in a row already open for editing, without opening or posting it.
// The sign of the amount is ignored and the account's default side decides: -150 on an account
// that defaults to credit puts 150 in LE_CRE_ORG and 0 in LE_DEB_ORG.
bool TSaisieEcrGrille::AppliquerRechercheSomme(const std::string& Compte, Currency Montant) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || (f.State() != dsEdit && f.State() != dsInsert) || Trim(Compte).empty()) return false;
  const std::string compte = Trim(Compte);
  const Currency m = Montant < Currency() ? Currency() - Montant : Montant;
  const bool credit = SensParDefautCompte(compte, FInfoJnl.Nature) == 'C';
  f.FieldByName("CPT_CODE").SetAsString(compte);
  f.FieldByName(credit ? "LE_CRE_ORG" : "LE_DEB_ORG").SetAsCurrency(m);
  f.FieldByName(credit ? "LE_DEB_ORG" : "LE_CRE_ORG").SetAsCurrency(Currency());
  SetCompteCourant(compte);
  return true;
}

// Takes only these two settings from a fresh reading. The others in FReglages, such as the fiscal
// year dates, keep the values the form is working with.
void TSaisieEcrGrille::ApresParametresDossier() {
  const TReglagesSaisieGrille lus = TReglagesSaisieGrille::LireDossier();
  FReglages.DateEditionDef = lus.DateEditionDef;
  FReglages.MultiDevise = lus.MultiDevise;
}

// ---- Document links ----------------------------------------------------------------------------------------

namespace {
const char* const FonctionSaisieGED = "CSAI";

bool DateValide(TDateTime D) { return D != 0; }

// Text that is not a document link gives -1, so callers can test for a positive number without
// checking the link first.
int32_t IdLien(const std::string& Lien) { return EstLienGED(Lien) ? IdDocumentLienGED(Lien) : -1; }
}  // namespace

// Tells where the journal keeps its links: 'B' on each line (LE_GED), 'P' on the whole entry
// (ECR_GED). A null character means that the journal has none, and callers must handle it before
// writing.
char TSaisieEcrGrille::NiveauGED() const {
  if (FJournal.empty() || FInfoJnl.Type.empty()) return '\0';
  return FInfoJnl.Type[0] == 'B' || FInfoJnl.Type[0] == 'P' ? FInfoJnl.Type[0] : '\0';
}

int32_t TSaisieEcrGrille::DocumentFactureLigne() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return 0;
  const std::string lien = f.FieldByName(NiveauGED() == 'B' ? "LE_GED" : "ECR_GED").AsString();
  // Negative results are brought to 0, so the caller has a single value for no document.
  return std::max<int32_t>(0, IdDocumentLienGED(lien));
}

// Looks for the filing path from the most specific source to the most general: the journal, then
// its nature, then the filing plan if that is in automatic mode. ObtenirArbogedIdJournal must
// follow the same order, so that path and number name the same place.
std::string TSaisieEcrGrille::ObtenirArbogedChJournal() const {
  TDataModuleBDDCompta& dm = DataModuleBDDCompta();
  std::string chemin = dm.ArbogedChJournal(FJournal);
  if (chemin.empty()) chemin = dm.ArbogedCHNature(FInfoJnl.Nature);
  if (chemin.empty() && PlanClassementModeAuto(FonctionSaisieGED)) {
    int32_t id = -1;
    bool automatique = false;
    LirePlanClassement(FonctionSaisieGED, chemin, id, automatique);
  }
  return chemin;
}

int32_t TSaisieEcrGrille::ObtenirArbogedIdJournal() const {
  TDataModuleBDDCompta& dm = DataModuleBDDCompta();
  int32_t id = dm.ArbogedIdJournal(FJournal);
  // Here a missing value is -1, where the path uses an empty string.
  if (id == -1) id = dm.ArbogedIDNature(FInfoJnl.Nature);
  if (id == -1 && PlanClassementModeAuto(FonctionSaisieGED)) id = ArbogedIdPlanClassement(FonctionSaisieGED);
  return id;
}

std::string TSaisieEcrGrille::LibelleCompteTiers() const {
  const int32_t i = FGenererEcriture->NumLigneTiers();
  return i < 0 ? std::string() : LibelleCompte(FGenererEcriture->LLignes(i).CPT_CODE);
}

// Debit minus credit, so a third-party line credited with 1200 gives -1200. An entry without such
// a line gives zero.
Currency TSaisieEcrGrille::MontantLigneTiers() const {
  const int32_t i = FGenererEcriture->NumLigneTiers();
  if (i < 0) return Currency();
  const TLigneEcriture l = FGenererEcriture->LLignes(i);
  return l.LE_DEB_ORG - l.LE_CRE_ORG;
}

int32_t TSaisieEcrGrille::ArchiverDocumentPaniereLigne(TDateTime Date, int32_t ArbogedID, bool AvecNom) {
  const TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  std::string nomCourant;
  FVue.DocumentPaniere(nomCourant);
  // Without AvecNom, the document's present name is withheld and the new name is built from the
  // entry's data alone.
  if (!AvecNom) nomCourant.clear();
  // The name from the journal's masks, the third party line and the first line's note.
  std::string nom;
  ConstruireNomDocument(Trim(f.FieldByName("JNL_CODE").AsString()), f.FieldByName("LE_PIECE").AsString(),
                        f.FieldByName("LE_FACTURE").AsString(), g.GetNbLignes() > 0 ? g.LLignes(0).LE_NOTE : "",
                        LibelleCompteTiers(), Date, MontantLigneTiers(), f.FieldByName("ECR_MON").AsString(),
                        nomCourant, nom);
  return FVue.ArchiverDocumentPaniere(ArbogedID, Date, nom);
}

int32_t TSaisieEcrGrille::ArchiverDocumentPaniereAccesClient(TDateTime Date) {
  std::string nom;
  // The basket document's number is taken before archiving, for use in the error message. A
  // returned id is always positive, since anything else raises the exception.
  const int64_t document = FVue.DocumentPaniere(nom);
  const int32_t id = ArchiverDocumentPaniereLigne(Date, ObtenirArbogedIdJournal(), true);
  if (id <= 0)
    throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d)", static_cast<int32_t>(document)));
  return id;
}

bool TSaisieEcrGrille::LierDocumentPaniere() {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return false;
  if ((f.State() == dsEdit || f.State() == dsInsert) && !LigneVide() && !PosterLigne()) return false;
  if (f.State() == dsInsert) f.Cancel();
  std::string nom;
  // These checks, like the date check below, come before archiving so that no document is filed
  // when there is no entry, or no basket document, to link.
  if (f.IsEmpty() || f.FieldByName("ECR_CODE").AsInteger() == -1 || FVue.DocumentPaniere(nom) < 0) return false;
  const TDateTime date = DateLigne();
  if (!DateValide(date)) return false;
  const int32_t id = ArchiverDocumentPaniereAccesClient(date);
  int32_t daa = -1;
  // The link is stored as text: document 57 becomes "GED;57".
  return EnregistrerLienGED(Format("GED;%d", id), NiveauGED(), daa);
}

TSaisieEcrGrille::TMenuGEDGrille TSaisieEcrGrille::AvantMenuGED() {
  TMenuGEDGrille m;
  TMemTable& f = *FFeuille;
  const char niveau = NiveauGED();
  if (!f.Active() || (f.IsEmpty() && f.State() != dsInsert) || niveau == '\0') return m;
  // Set before the date is checked, so it is filled even when the menu is returned with
  // DateIncorrecte.
  m.TousMenus = !LigneBloquee();
  const TDateTime date = DateLigne();
  if (!DateValide(date)) {
    KelMessageDlg::Afficher("Date incorrecte", mtWarning, mbOKSeul);
    FVue.SelectionnerColonne("LE_JOUR", true);
    m.DateIncorrecte = true;
    return m;
  }
  m.Lier = true;
  // With a fiscal year ending on 31 December 2024, a line dated 5 January 2025 sets this flag.
  m.ExerciceNP1 = DateValide(FReglages.FinExercice) && date > FReglages.FinExercice;
  const int32_t ligne = IdLien(f.FieldByName("LE_GED").AsString());
  const int32_t ecriture = IdLien(f.FieldByName("ECR_GED").AsString());
  // The journal's own level is looked at first and the other one serves as a fallback. The search
  // criteria always follow the journal's level, even if the document came from the other.
  if (niveau == 'B') {
    m.DaaId = ligne > 0 ? ligne : ecriture;
    m.Criteres = FormaterCriteresGED("Ligne ecriture", std::to_string(f.FieldByName("LE_CODE").AsInteger()));
  } else {
    m.DaaId = ecriture > 0 ? ecriture : ligne;
    m.Criteres = FormaterCriteresGED("Ecriture", std::to_string(f.FieldByName("ECR_CODE").AsInteger()));
  }
  if (m.DaaId > 0) m.Compte = FCompteCourant;
  if (FInfoJnl.JournalAchatVente()) {
    m.ArbogedId = ObtenirArbogedIdJournal();
    m.ArbogedCh = ObtenirArbogedChJournal();
  }
  return m;
}

// Stores a link, or removes it when Lien is empty, at line or entry level. DaaId is changed only
// on success, and becomes -1 after a removal.
bool TSaisieEcrGrille::EnregistrerLienGED(const std::string& Lien, char Niveau, int32_t& DaaId) {
  TMemTable& f = *FFeuille;
  if ((Niveau != 'B' && Niveau != 'P') || (!Lien.empty() && !EstLienGED(Lien)) || !f.Active()) return false;
  if (f.IsEmpty() && f.State() != dsInsert) return false;
  if (Niveau == 'B') {
    const bool enEdition = f.State() == dsEdit || f.State() == dsInsert;
    if (!enEdition) f.Edit();
    f.FieldByName("LE_GED").SetAsString(Lien);
    // A row already being edited is not posted here: its link is stored with the rest when the
    // user validates the row.
    if (!enEdition && !PosterLigne()) return false;
  } else {
    // The row being typed goes in first, so that its entry is the generator's and the link reaches all its rows.
    if ((f.State() == dsEdit || f.State() == dsInsert) && !LigneVide() && !PosterLigne()) return false;
    if (f.State() == dsInsert) f.Cancel();
    IGenererEcriture& g = *FGenererEcriture;
    const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger();
    // The change goes through the generator, so it must be holding the entry of the current row;
    // otherwise another entry would receive the link.
    if (g.GetNbLignes() == 0 || g.GetEcriture().ECR_CODE != ecr) return false;
    const TEcriture e = g.GetEcriture();
    // The entry keeps its invoice type: only its link changes.
    if (g.ModifierEcriture(e.ECR_ANNEE, static_cast<uint8_t>(e.ECR_MOIS), e.JNL_CODE, e.ECR_EXT, e.ECR_REF, Lien,
                           e.ECR_TYPE_FACT) != eeOk)
      return false;
    ModifierLignes(ecr, [](TMemTable&) { return true; },
                   [&](TMemTable& t) { t.FieldByName("ECR_GED").SetAsString(Lien); });
    if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&g); locale != nullptr && g.GetSolde() == Currency())
      locale->Synchroniser(true, ecr, false);
  }
  DaaId = Lien.empty() ? -1 : IdDocumentLienGED(Lien);
  return true;
}

// Picks the level from which a link can be removed. In a 'B' journal whose line has no link the
// answer is 'P', and the reverse applies in a 'P' journal; the other level is not itself checked
// for a link.
char TSaisieEcrGrille::NiveauSuppressionGED() {
  const char niveau = NiveauGED();
  TMemTable& f = *FFeuille;
  if (niveau == '\0' || !f.Active() || f.IsEmpty()) return niveau;
  if (niveau == 'B' && !EstLienGED(f.FieldByName("LE_GED").AsString())) return 'P';
  if (niveau == 'P' && !EstLienGED(f.FieldByName("ECR_GED").AsString())) return 'B';
  return niveau;
}

// The result is the user's answer to the question. The cursor goes back to the credit column
// whether or not the removal was confirmed.
bool TSaisieEcrGrille::SupprimerLienGED(char Niveau, int32_t& DaaId) {
  const bool oui = KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ce lien ?", mtConfirmation, mbYesNo) == mrYes;
  if (oui) {
    DaaId = -1;
    EnregistrerLienGED("", Niveau, DaaId);
  }
  FVue.SelectionnerColonne("LE_CRE_ORG", true);
  return oui;
}

}  // namespace kel
