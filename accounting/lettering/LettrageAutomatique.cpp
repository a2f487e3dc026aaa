// The automatic strategies and the unlettering of whole accounts (see the header). Each pass reads the lines of
// the engine's selection: the listed accounts by blocks of 150, then the ranges (or the single account).
#include "accounting/lettering/LettrageAutomatique.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const char* const Alias = "DB_D_COMPTA";

Currency Abs(Currency C) { return C < Currency() ? -C : C; }

// The joins every strategy reads its lines through.
const char* const JointureLignes =
    " FROM COMPTE INNER JOIN (JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
    "LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE ";

// One line read by the amount strategies.
struct TLigneLue {
  int32_t LeCode = 0;
  std::string Compte;
  Currency Montant;  // debit minus credit
  TDateTime Date = 0;
};

}  // namespace

// The customer test comes first and falls through to the supplier test when it fails, so a
// customer account with customer receipts switched off ends on the second return, where its
// category is not 'F'. The VAT type is checked before either, so other types consult neither the
// account nor the settings.
bool SoumisTVAEncaissement(const std::string& Monnaie, const std::string& CptCode, const std::string& TypeTVA,
                           bool IntraComm, const std::string& CompteRef) {
  (void)Monnaie;
  (void)IntraComm;
  (void)CompteRef;
  if (TypeTVA != "E") return false;
  const char categorie = CategorieCompte(CptCode);
  if ((categorie == 'C' || EstCompteAcompteClient(CptCode)) && SaisieEncaissementsClients()) return true;
  return (categorie == 'F' || EstCompteAcompteFournisseur(CptCode)) && SaisieDecaissementsFournisseurs();
}

// ---- Shared by the strategies ------------------------------------------------------------------------------

void TLettrageStrategie::DebutRun() {
  // Placed lines are forgotten at the start, otherwise a second run on the same object would skip
  // the lines grouped by the first. The side table is optional, hence the pointer test, and is
  // emptied in place.
  FPlacees.clear();
  if (FTableTVAEncDec) FTableTVAEncDec->clear();
}

// The outer parentheses matter because callers join this filter to their own conditions with AND.
// Without them, an entry with no reference would pass whatever the account, the date or the
// lettering state.
std::string TLettrageStrategie::FiltreSimulation() {
  // An entry without a reference is no simulation: its lines are lettered like the others.
  return "((ECR_REF IS NULL) OR (ECR_REF NOT LIKE \"SIMU_*\"))";
}

void TLettrageStrategie::NoterLigneTVA(int32_t LeCode, const std::string& Compte, int32_t Nature,
                                       const std::string& Libelle, Currency Debit, Currency Credit,
                                       const std::string& Monnaie, const std::string& TypeTVA, bool IntraComm,
                                       const std::string& CompteRef) {
  // Leaving here costs the strategy nothing: the line can still be grouped, it just gets no
  // side-table row. Journal natures outside 0 to 3 are left out before the account is examined.
  if (!AffecterTVAEncDec() || Nature < 0 || Nature > 3) return;
  if (!SoumisTVAEncaissement(Monnaie, Compte, TypeTVA, IntraComm, CompteRef)) return;
  TLigneTVAEncDec ligne;
  ligne.LECODE = std::to_string(LeCode);
  ligne.CPTCODE = Compte;
  ligne.JNLNATURE = Nature;
  ligne.LIBELLE = Libelle;
  ligne.DEBIT = Debit;
  ligne.CREDIT = Credit;
  AjouterLigneTVA(ligne);
}

// ---- Unlettering -------------------------------------------------------------------------------------------

TDelettrage::TDelettrage(std::string Compte, Currency, int32_t, TDateTime DateFinLettrage)
    : TLettrage(std::move(Compte), Currency(), -1, 0) {
  // The tolerance and counterpart arguments are unnamed and dropped: the base receives a zero
  // tolerance and -1, since unlettering posts no gap. The end date goes through Initialiser, as in
  // the two other constructors.
  Initialiser(DateFinLettrage);
}

TDelettrage::TDelettrage(const TFourchettes& FourCompte, Currency, int32_t, TDateTime DateFinLettrage)
    : TLettrage(FourCompte, Currency(), -1, 0) {
  Initialiser(DateFinLettrage);
}

TDelettrage::TDelettrage(const std::vector<std::string>* ListeComptes, const TFourchettes& FourCompte, Currency,
                         int32_t, TDateTime DateFinLettrage)
    : TLettrage(ListeComptes, FourCompte, Currency(), -1, 0) {
  Initialiser(DateFinLettrage);
}

void TDelettrage::Initialiser(TDateTime DateFinLettrage) {
  FDateFin = DateFinLettrage;
  // A zero start date makes Periode() false, so a new object unletters whole accounts until
  // SetDateDeb gives it a start. Both dates must be non-zero for the period mode.
  FDateDeb = 0;
  DevalidationIsolee = true;
}

// Works in three steps whose order matters: find the groups touched by the period, collect the
// lines whose payment marks must go, then blank the codes. The first two steps select on LE_LET,
// so they would find nothing once the last one has run.
void TDelettrage::Lettrage() {
  // From here on DevalidationReglement takes its lines from FLignes. It must be set before
  // LettrageContinu is called, because by then the codes that the standalone reading looks for
  // have been blanked.
  DevalidationIsolee = false;
  const std::vector<std::string> selection = ConditionsSelection("LIGNE_ECRITURE");
  const std::string dateLigne = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
  // Dates are written as three integers, which avoids the day and month order of a text date: 5
  // March 2024 becomes DATESERIAL(2024, 3, 5).
  const auto dateSql = [](TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return Format("DATESERIAL(%d, %d, %d)", a, m, j);
  };

  // The groups of the period, account by account: a code says nothing of the same code on another account.
  std::map<std::string, std::set<std::string>> groupes;
  if (Periode()) {
    for (const std::string& condition : selection) {
      // One line dated in the period is enough to bring in its whole group. With a period starting
      // on 1 February, a code shared by lines of 20 January and 10 February is found through the
      // second, and the later reading of lines, which has no date test, collects both.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          Alias, "SELECT DISTINCT LIGNE_ECRITURE.CPT_CODE, LE_LET FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                 "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " + condition +
                     " AND (LE_LET <> \"\") AND (LE_LET IS NOT NULL) AND (" + dateLigne + " >= " + dateSql(FDateDeb) +
                     ") AND (" + dateLigne + " <= " + dateSql(FDateFin) + ")");
      for (q->First(); !q->Eof(); q->Next())
        groupes[q->FieldByName("CPT_CODE").AsString()].insert(q->FieldByName("LE_LET").AsString());
    }
  }

  // The payment marks to clear are collected while the lines still carry their codes.
  for (const std::string& condition : selection) {
    // HAVING COUNT(*) = 1 keeps the lines with exactly one due date. A line with several is not
    // collected, so the mark on its due dates is left as it is. LE_LETP1 = FALSE leaves out the
    // groups reaching into exercise N+1.
    std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
        Alias, "SELECT LIGNE_ECRITURE.LE_CODE FROM LIGNE_ECRITURE INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = "
               "ECHEANCE.LE_CODE WHERE " + condition +
                   " AND (LE_LET <> \"\") AND (LE_LET IS NOT NULL) AND (LE_LETP1 = FALSE) GROUP BY "
                   "LIGNE_ECRITURE.LE_CODE HAVING COUNT(*) = 1");
    for (e->First(); !e->Eof(); e->Next()) ListeLE_Echeance.insert(e->FieldByName("LE_CODE").AsInteger());
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Alias, "SELECT LIGNE_ECRITURE.CPT_CODE, LE_CODE, LE_VAL_ECR, LE_LET FROM LIGNE_ECRITURE WHERE " + condition +
                   " AND (LE_LET <> \"\") AND (LE_LET IS NOT NULL) AND (LE_LETP1 = FALSE) ORDER BY "
                   "LIGNE_ECRITURE.CPT_CODE, LE_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      // In period mode a line is kept when its code was found on its own account. The lookup uses
      // find rather than operator[], so accounts without a group are not added to the map that the
      // unlettering loop walks later.
      if (Periode()) {
        auto it = groupes.find(compte);
        if (it == groupes.end() || it->second.count(q->FieldByName("LE_LET").AsString()) == 0) continue;
      }
      FLignes[compte].push_back({q->FieldByName("LE_CODE").AsInteger(),
                                 q->FieldByName("LE_VAL_ECR").IsNull() ? 0 : q->FieldByName("LE_VAL_ECR").AsInteger()});
    }
  }

  // The unlettering and the first account's marks, all or nothing.
  TEcrituresLettrage ecritures;
  // Without a period there is no need to know the codes: one statement per condition resets the
  // lines directly. With a period, groups outside it must survive, so the work goes group by
  // group.
  if (!Periode()) {
    // The conditions are built again without a table name because the same text serves two
    // updates, one on LIGNE_ECRITURE and one on COMPTE.
    for (const std::string& condition : ConditionsSelection("")) {
      // The statement is built inside a lambda because the spelling of the boolean values depends
      // on the Web flag it is called with.
      ecritures.Executer([&](bool Web) {
        return "UPDATE LIGNE_ECRITURE SET LE_LET = \"\", LE_LET_PARTIEL = " + TEcrituresLettrage::Booleen(false, Web) +
               ", LE_LETP1 = " + TEcrituresLettrage::Booleen(false, Web) + ", LE_DATE_LET = " +
               KELValSQLJet::Instance().LaDate(0) + " WHERE " + condition;
      });
      ecritures.Executer([&](bool) { return "UPDATE COMPTE SET CPT_DER_LET = \"\" WHERE " + condition; });
    }
    // The updates go straight to the base, so a chart table already open would go on showing the
    // old CPT_DER_LET. A missing or closed table has nothing to refresh.
    if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE(); comptes != nullptr && comptes->Active())
      KELBdd::RafraichirTables({comptes});
  } else {
    // The codes of one account are joined into a single call, for example "AA;AB" for the set {AA,
    // AB}. A temporary engine is made per account because the same code may exist on another
    // account and must stay there.
    for (const auto& [compte, codes] : groupes) {
      std::string groupe;
      for (const std::string& c : codes) groupe += (groupe.empty() ? "" : ";") + c;
      TLettrage(compte).DelettrerGroupe(groupe, true);
    }
  }
  // Clears the marks of the current account, from the lines held in memory, before the writes are
  // validated. Those of later accounts wait in FLignes until their own LettrageContinu.
  LettrageContinu();
  ecritures.Valider();
}

void TDelettrage::LettrageContinu() { DevalidationReglement(""); }

// A settled line carries its mark in one of two places: LE_VAL_ECR on the line, or ECH_VAL_ECR on
// its due date. Both modes look at the line first and turn to the due date when LE_VAL_ECR is zero
// or null, provided there is exactly one due date.
void TDelettrage::DevalidationReglement(const std::string& Groupe) {
  TEcrituresLettrage ecritures;
  const auto devaliderLigne = [&](int32_t Code) {
    ecritures.Executer(
        [&](bool) { return Format("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 0, LE_LETP1 = FALSE WHERE (LE_CODE = %d)", Code); },
        true);
  };
  const auto devaliderEcheance = [&](int32_t Code) {
    ecritures.Executer([&](bool) { return Format("UPDATE ECHEANCE SET ECH_VAL_ECR = 0 WHERE (LE_CODE = %d)", Code); },
                       true);
  };
  if (!DevalidationIsolee) {
    // FCptCode is the account being visited. An account with no collected line returns before
    // anything is written, which is the normal case for an account without lettering.
    auto it = FLignes.find(FCptCode);
    if (it == FLignes.end()) return;
    for (const TLigneADelettrer& l : it->second) {
      // A line with LE_VAL_ECR = 512 has its own mark cleared, and its due date is not touched
      // even if its code is in ListeLE_Echeance. With 0, membership of that set decides.
      if (l.ValEcr != 0)
        devaliderLigne(l.CodeLigne);
      else if (ListeLE_Echeance.count(l.CodeLigne) > 0)
        devaliderEcheance(l.CodeLigne);
    }
  } else {
    // This mode finds its lines by their codes, so it has to be called while they are still
    // lettered. An empty group condition leaves the whole account selected.
    std::string requete = "SELECT LE_CODE, LE_VAL_ECR FROM LIGNE_ECRITURE WHERE " + ConditionComptes("") +
                          " AND (LE_LET <> \"\") AND (LE_LET IS NOT NULL) AND (LE_LETP1 = FALSE)";
    if (const std::string codes = ConditionGroupes(Groupe); !codes.empty()) requete += " AND " + codes;
    // The result is copied to the end before the first update, so that the updates do not change
    // rows while the query is still walking through them.
    std::vector<std::pair<int32_t, int32_t>> lignes;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, requete);
    for (q->First(); !q->Eof(); q->Next())
      lignes.emplace_back(q->FieldByName("LE_CODE").AsInteger(),
                          q->FieldByName("LE_VAL_ECR").IsNull() ? 0 : q->FieldByName("LE_VAL_ECR").AsInteger());
    for (const auto& [code, valEcr] : lignes) {
      if (valEcr != 0) {
        devaliderLigne(code);
        continue;
      }
      std::unique_ptr<TKELQuery> e =
          KELBdd::CreerRequete(Alias, Format("SELECT ECH_VAL_ECR FROM ECHEANCE WHERE (LE_CODE = %d)", code));
      // The rows are counted and their value is not looked at. This applies the same single due
      // date rule as the HAVING clause used for a run, so both modes must change together.
      int32_t n = 0;
      for (e->First(); !e->Eof(); e->Next()) ++n;
      if (n == 1) devaliderEcheance(code);
    }
  }
  ecritures.Valider();
}

// ---- By piece ----------------------------------------------------------------------------------------------

void TLettragePiece::Lettrage() {
  VerifierCompteLettrable();
  DebutRun();
  // Each condition is read and grouped separately, then LettrageContinu is called for the current
  // account. Groups of the other accounts found on the way are kept under their account by
  // AjouterGroupe.
  for (const std::string& condition : ConditionsSelection("COMPTE")) {
    PassePiece(condition);
    LettrageContinu();
  }
  // The invoice pass waits until the piece pass has covered the whole selection, so a match by
  // piece takes precedence: its lines are in FPlacees and are skipped. The call that follows
  // handles the groups this second pass adds.
  if (FGestionFacture) SecondePasse();
  LettrageContinu();
}

void TLettragePiece::PassePiece(const std::string& Condition) {
  // The sort on account and piece is required, since Grouper only compares neighbouring lines.
  // Partially lettered lines are read as well because their code tells Grouper which partial group
  // new lines of the piece should join.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias,
      std::string("SELECT LIGNE_ECRITURE.CPT_CODE, LE_CODE, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_LET, LE_LET_PARTIEL, "
                  "JOURNAL.JNL_CODE, JNL_NATURE, CPT_INTRA_COMM, ECR_MON, CPT_COMPTE_REF, CPT_TYPE_TVA, LE_LIB, "
                  "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) AS DATE_LET") +
          JointureLignes + "WHERE " + Condition + " AND (COMPTE.CPT_LETTRABLE <> \"N\") AND (LE_PIECE <> \"\") AND " +
          FiltreSimulation() + " AND ((LE_LET = \"\") OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE)) " +
          ConditionDateFin() + " ORDER BY LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_PIECE, ECR_ANNEE, ECR_MOIS, LE_JOUR");
  std::vector<TLigne> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigne l;
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Cle = q->FieldByName("LE_PIECE").AsString();
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    l.Let = q->FieldByName("LE_LET").IsNull() ? std::string() : q->FieldByName("LE_LET").AsString();
    l.Date = DateLigneLue(q->FieldByName("DATE_LET"));
    if (FPlacees.count(l.LeCode) > 0) continue;
    // Lines already in a partial group are read for their code alone and get no new side-table
    // row.
    if (l.Let.empty())
      NoterLigneTVA(l.LeCode, l.Compte, q->FieldByName("JNL_NATURE").AsInteger(), q->FieldByName("LE_LIB").AsString(),
                    l.Debit, l.Credit, q->FieldByName("ECR_MON").AsString(), q->FieldByName("CPT_TYPE_TVA").AsString(),
                    q->FieldByName("CPT_INTRA_COMM").AsBoolean(), q->FieldByName("CPT_COMPTE_REF").AsString());
    lignes.push_back(std::move(l));
  }
  Grouper(lignes);
}

void TLettragePiece::SecondePasse() {
  // The rows of all conditions are gathered before grouping because the key comes from two
  // different columns, an order the query does not provide.
  std::vector<TLigne> table;
  for (const std::string& condition : ConditionsSelection("COMPTE")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Alias,
        "SELECT LIGNE_ECRITURE.CPT_CODE AS CODE_CPT, LE_CODE, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_LET, LE_LET_PARTIEL, LE_FACTURE, "
        "JNL_NATURE, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) AS DATE_LET FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN "
        "(COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = "
        "LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (COMPTE.CPT_LETTRABLE <> \"N\") AND " +
            FiltreSimulation() +
            " AND (((LE_PIECE <> \"\") AND (JNL_NATURE <> 1) AND (JNL_NATURE <> 2)) OR ((LE_FACTURE <> \"\") AND "
            "((JNL_NATURE = 1) or (JNL_NATURE = 2)))) AND ((LE_LET = \"\") OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = "
            "TRUE)) AND " + condition + " " + ConditionDateFin());
    for (q->First(); !q->Eof(); q->Next()) {
      TLigne l;
      l.Compte = q->FieldByName("CODE_CPT").AsString();
      const int32_t nature = q->FieldByName("JNL_NATURE").AsInteger();
      // This is what lets a payment meet its invoice: a line of nature 1 or 2 with invoice number
      // F100 and a bank line with piece F100 receive the same key, although their piece numbers
      // differ.
      l.Cle = (nature == 1 || nature == 2) ? q->FieldByName("LE_FACTURE").AsString() : q->FieldByName("LE_PIECE").AsString();
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
      l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
      l.Let = q->FieldByName("LE_LET").IsNull() ? std::string() : q->FieldByName("LE_LET").AsString();
      l.Date = DateLigneLue(q->FieldByName("DATE_LET"));
      if (FPlacees.count(l.LeCode) == 0) table.push_back(std::move(l));
    }
  }
  // The work table's order: account, then piece or invoice, rows of one key in the order they were read.
  std::stable_sort(table.begin(), table.end(), [](const TLigne& A, const TLigne& B) {
    return A.Compte != B.Compte ? A.Compte < B.Compte : A.Cle < B.Cle;
  });
  Grouper(table);
}

// Expects lines sorted by account and key. Sums the unlettered lines of each block, then chooses
// between a full group, a full group with a gap, a partial group, or leaving the lines alone.
void TLettragePiece::Grouper(const std::vector<TLigne>& Lignes) {
  size_t debut = 0;
  while (debut < Lignes.size()) {
    size_t fin = debut;
    while (fin < Lignes.size() && Lignes[fin].Compte == Lignes[debut].Compte && Lignes[fin].Cle == Lignes[debut].Cle) ++fin;
    TDictionnaireLeCodeDateLet lignes;
    Currency debit, credit;
    std::string partiel;
    for (size_t i = debut; i < fin; ++i) {
      const TLigne& l = Lignes[i];
      if (l.Let.empty()) {
        lignes[l.LeCode] = l.Date;
        debit += l.Debit;
        credit += l.Credit;
      } else if (FLetPartiel && partiel.empty()) {
        // The first partial code met stands for the block. The amounts of lines already lettered
        // are not added, so the balance below covers the new lines alone. Without FLetPartiel
        // these lines are ignored.
        partiel = l.Let;
      }
    }
    const std::string compte = Lignes[debut].Compte;
    // The position moves on before the decisions below, because two of them leave through continue
    // and would otherwise examine the same block forever.
    debut = fin;
    if (lignes.empty()) continue;

    // The difference is rounded before it is compared with zero, so a residue smaller than the
    // rounding unit does not prevent an exact lettering.
    const Currency d = KELFormater::ArrondiMonnetaire(debit - credit);
    TListeALettrer groupe;
    groupe.DictionaryLeCodeDate = lignes;
    if (partiel.empty() && d == Currency()) {
      groupe.Valeur = Currency();
    } else if (FSeuil >= Abs(d)) {
      // With a tolerance of 0.05, debits of 100.00 and credits of 99.97 give a full group carrying
      // a gap of 0.03. New lines that balance among themselves also stop here when the piece has a
      // partial code, and that code is not passed on.
      groupe.Valeur = d;
    } else if (FLetPartiel && (lignes.size() >= 2 || !partiel.empty()) &&
               ((debit != Currency() && credit != Currency()) || !partiel.empty())) {
      // A new partial group needs at least two lines with both a debit and a credit: an invoice of
      // 500 and a payment of 200 give 300 still open, while two invoices stay unlettered. An
      // existing partial code lifts both conditions, so a single line can join it.
      groupe.Valeur = d;
      groupe.LettragePartiel = true;
      groupe.LettrePartielActuelle = partiel;
    } else {
      // The lines are not marked as placed, which leaves them available to the second pass under
      // their invoice number.
      continue;
    }
    for (const auto& [code, date] : lignes) FPlacees.insert(code);
    AjouterGroupe(compte, std::move(groupe));
  }
}

// ---- By amounts ---------------------------------------------------------------------------------------------

namespace {

// The unlettered lines of a selection condition for the amount strategies, in the order given, with their
// side-table rows noted through Noter.
template <typename FNoter>
std::vector<TLigneLue> LireLignesMontants(const std::string& Condition, const std::string& Filtre,
                                          const std::string& DateFin, const std::string& Ordre, FNoter&& Noter) {
  // ECR_CODE is selected although it is not read below: with DISTINCT, the columns used for
  // sorting must appear in the selected list. An order added by a strategy has to respect this.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, std::string("SELECT DISTINCT LE_CODE, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) AS DATE_LET, "
                         "LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, "
                         "JOURNAL.JNL_CODE, JNL_NATURE, CPT_INTRA_COMM, ECR_MON, CPT_COMPTE_REF, CPT_TYPE_TVA") +
                 JointureLignes + "WHERE " + Condition + " AND (COMPTE.CPT_LETTRABLE <> \"N\") AND (LE_LET = \"\") AND " +
                 Filtre + " " + DateFin + " ORDER BY " + Ordre);
  std::vector<TLigneLue> lignes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneLue l;
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    const Currency debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    const Currency credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    l.Montant = debit - credit;
    l.Date = DateLigneLue(q->FieldByName("DATE_LET"));
    // Called for each line read, before it is known whether the line will find a group. The
    // strategy passes its own function because NoterLigneTVA is protected and out of reach of this
    // free function.
    Noter(l, q->FieldByName("JNL_NATURE").AsInteger(), q->FieldByName("LE_LIB").AsString(), debit, credit,
          q->FieldByName("ECR_MON").AsString(), q->FieldByName("CPT_TYPE_TVA").AsString(),
          q->FieldByName("CPT_INTRA_COMM").AsBoolean(), q->FieldByName("CPT_COMPTE_REF").AsString());
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace

// Written as a macro so that each strategy creates the lambda inside its own method, where this
// gives access to NoterLigneTVA. It is undefined after its last use.
#define KEL_NOTER                                                                                            \
  [this](const TLigneLue& L, int32_t Nature, const std::string& Libelle, Currency Debit, Currency Credit,   \
         const std::string& Monnaie, const std::string& TypeTVA, bool Intra, const std::string& Ref) {      \
    NoterLigneTVA(L.LeCode, L.Compte, Nature, Libelle, Debit, Credit, Monnaie, TypeTVA, Intra, Ref);        \
  }

void TLettrageSolde0::Lettrage() {
  VerifierCompteLettrable();
  DebutRun();
  for (const std::string& condition : ConditionsSelection("COMPTE")) {
    const std::vector<TLigneLue> lignes = LireLignesMontants(
        condition, FiltreSimulation(), ConditionDateFin(),
        "LIGNE_ECRITURE.CPT_CODE, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR), JNL_NATURE, JOURNAL.JNL_CODE, LE_CODE",
        KEL_NOTER);
    std::string compte;
    TListeALettrer ouvert;
    Currency s;
    for (const TLigneLue& l : lignes) {
      if (FPlacees.count(l.LeCode) > 0) continue;
      // A run left open at the end of an account is discarded and its lines stay unlettered. The
      // balance must restart at zero, or the remainder of one account would distort the groups of
      // the next.
      if (l.Compte != compte) {
        compte = l.Compte;
        ouvert = TListeALettrer();
        s = Currency();
      }
      ouvert.DictionaryLeCodeDate[l.LeCode] = l.Date;
      s += l.Montant;
      // Amounts of 100, -60, -40, 25, -25 give balances of 100, 40, 0, then 25, 0: a group of
      // three lines and a group of two. The test follows each line, so a line within the tolerance
      // by itself closes a group alone.
      if (FSeuil >= Abs(s)) {
        ouvert.Valeur = s;
        for (const auto& [code, date] : ouvert.DictionaryLeCodeDate) FPlacees.insert(code);
        AjouterGroupe(compte, std::move(ouvert));
        ouvert = TListeALettrer();
        s = Currency();
      }
    }
    LettrageContinu();
  }
}

void TLettrageSomme::Lettrage() {
  VerifierCompteLettrable();
  DebutRun();
  for (const std::string& condition : ConditionsSelection("COMPTE")) {
    const std::vector<TLigneLue> lignes = LireLignesMontants(
        condition, FiltreSimulation(), ConditionDateFin(),
        "LIGNE_ECRITURE.CPT_CODE, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR), LIGNE_ECRITURE.ECR_CODE", KEL_NOTER);
    std::string compte;
    std::vector<TLigneLue> attente;
    for (const TLigneLue& l : lignes) {
      if (FPlacees.count(l.LeCode) > 0) continue;
      if (l.Compte != compte) {
        compte = l.Compte;
        attente.clear();
      }
      // Lines wait in date order and find_if stops at the first match, hence the oldest. With 100,
      // 50 and 100 waiting, a line of -100 takes the first 100 and the other two go on waiting.
      auto w = std::find_if(attente.begin(), attente.end(),
                            [&](const TLigneLue& W) { return FSeuil >= Abs(W.Montant + l.Montant); });
      if (w == attente.end()) {
        attente.push_back(l);
        continue;
      }
      TListeALettrer groupe;
      groupe.DictionaryLeCodeDate = {{w->LeCode, w->Date}, {l.LeCode, l.Date}};
      groupe.Valeur = w->Montant + l.Montant;
      FPlacees.insert(w->LeCode);
      FPlacees.insert(l.LeCode);
      // The waiting line is erased after its code, date and amount have been used, since erasing
      // invalidates w.
      attente.erase(w);
      AjouterGroupe(compte, std::move(groupe));
    }
    LettrageContinu();
  }
}

void TLettrageCombinatoire::Lettrage() {
  VerifierCompteLettrable();
  // Both bounds are zero until their setters are called, so a run without them stops here. They
  // may come in either order, as the search can count down.
  if (FBorne1 < 2 || FBorne2 < 2) throw EGestion("La borne inférieure doit être supérieure ou égale à deux !");
  DebutRun();
  for (const std::string& condition : ConditionsSelection("COMPTE")) {
    for (const TLigneLue& l :
         LireLignesMontants(condition, FiltreSimulation(), ConditionDateFin(),
                            "LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.ECR_CODE, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)",
                            KEL_NOTER)) {
      if (FPlacees.count(l.LeCode) > 0) continue;
      // Lines are marked when they become candidates, not when they are grouped, so a line
      // returned by two conditions is entered once. The combinations themselves are searched
      // later, account by account, in LettrageContinu.
      FPlacees.insert(l.LeCode);
      FCandidats[l.Compte].push_back({l.LeCode, l.Montant, l.Date});
    }
  }
  LettrageContinu();
}

#undef KEL_NOTER

void TLettrageCombinatoire::LettrageContinu() {
  auto it = FCandidats.find(FCptCode);
  if (it == FCandidats.end()) return;
  // The candidates are taken out of the map, so another call for the same account finds nothing
  // and does no work.
  std::vector<TCandidat> candidats = std::move(it->second);
  FCandidats.erase(it);
  // The direction changes the result. For 100, 30, -70, -30 with zero tolerance, bounds 2 then 3
  // pair 30 with -30 and leave 100 and -70; bounds 3 then 2 take 100, -70, -30 and leave 30.
  const int32_t pas = FBorne2 < FBorne1 ? -1 : 1;
  for (int32_t k = FBorne1;; k += pas) {
    if (candidats.size() < 2) break;
    // Amounts of one sign have nothing to cancel them, so the costly search is avoided. Zero
    // counts with the positive amounts. The test is repeated for each size because the previous
    // one may have removed lines.
    const bool positifs = std::all_of(candidats.begin(), candidats.end(), [](const TCandidat& C) { return C.Montant >= Currency(); });
    const bool negatifs = std::all_of(candidats.begin(), candidats.end(), [](const TCandidat& C) { return C.Montant < Currency(); });
    if (positifs || negatifs) break;
    Chercher(candidats, k);
    if (k == FBorne2) break;
  }
}

bool TLettrageCombinatoire::Chercher(std::vector<TCandidat>& Candidats, int32_t k) {
  if (k < 1) return false;
  bool trouve = false;
  std::vector<size_t> positions;
  // Depth first from position Debut: true once a full combination within the tolerance is in positions.
  const auto essayer = [&](auto&& Soi, size_t Debut, Currency Somme) -> bool {
    if (static_cast<int32_t>(positions.size()) == k) return FSeuil >= Abs(Somme);
    // Stops the loop when too few candidates remain to complete the combination: with 10
    // candidates and 3 still to choose, the last position tried is 7.
    const size_t restant = static_cast<size_t>(k) - positions.size();
    for (size_t i = Debut; i + restant <= Candidats.size(); ++i) {
      positions.push_back(i);
      // The lambda receives itself as Soi because it cannot refer to its own name. On success it
      // returns without popping, which leaves the chosen positions for the caller.
      if (Soi(Soi, i + 1, Somme + Candidats[i].Montant)) return true;
      positions.pop_back();
    }
    return false;
  };
  // The starting position does not go back after a find: combinations starting earlier have
  // already failed, and removing lines cannot create new ones. After the erasure, the same
  // position designates the next remaining candidate.
  size_t premier = 0;
  while (premier + static_cast<size_t>(k) <= Candidats.size()) {
    positions.assign(1, premier);
    if (!essayer(essayer, premier + 1, Candidats[premier].Montant)) {
      ++premier;
      continue;
    }
    TDictionnaireLeCodeDateLet lignes;
    Currency somme;
    for (size_t p : positions) {
      lignes[Candidats[p].LeCode] = Candidats[p].Date;
      somme += Candidats[p].Montant;
    }
    // Positions are in increasing order and are erased from the last to the first, so the ones
    // still to be erased remain valid. Codes, dates and sum were copied just before for the same
    // reason.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p) Candidats.erase(Candidats.begin() + static_cast<std::ptrdiff_t>(*p));
    LettrerLignes(lignes, somme);
    trouve = true;
  }
  return trouve;
}

// ---- VAT-on-receipts splits ----------------------------------------------------------------------------------

namespace {

// The static lives inside the function so that it is built on first use, whatever the order in
// which other static objects start. It holds null until DefinirRepartitionTVAEncDec is called.
std::shared_ptr<IRepartitionTVAEncDec>& Repartition() {
  static std::shared_ptr<IRepartitionTVAEncDec> repartition;
  return repartition;
}

// Reads the stored codes once into a set, so that RepartitionsAFaire can test its rows without a
// query for each.
std::set<int32_t> LignesReparties(const char* Table) {
  std::set<int32_t> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, std::string("SELECT DISTINCT LE_CODE FROM ") + Table);
  for (q->First(); !q->Eof(); q->Next()) codes.insert(q->FieldByName("LE_CODE").AsInteger());
  return codes;
}

}  // namespace

void DefinirRepartitionTVAEncDec(std::shared_ptr<IRepartitionTVAEncDec> Valeur) { Repartition() = std::move(Valeur); }
// Returns a copy of the shared pointer, so a caller in the middle of a generation keeps its object
// alive if another is installed. The caller must test for null.
std::shared_ptr<IRepartitionTVAEncDec> RepartitionTVAEncDec() { return Repartition(); }

std::vector<TRepartitionTVAEncDec> RepartitionsAFaire(const TTableTVAEncDec& Table) {
  std::vector<TRepartitionTVAEncDec> repartitions;
  int rang = 0;
  const std::set<int32_t> encaissements = LignesReparties("LIGNE_TVA_ENCAISSEMENT");
  const std::set<int32_t> decaissements = LignesReparties("LIGNE_TVA_DECAISSEMENT");
  for (const auto& [code, ligne] : Table) {
    // The rank advances before the rows are filtered, so it remains the position in the whole
    // table: if only the second of three rows names invoices, its split has Rang 2.
    ++rang;
    if (ligne.LECODEFACTURE.empty()) continue;
    TRepartitionTVAEncDec r;
    r.Rang = rang;
    r.LeCode = std::stoi(code);
    r.Encaissement = CategorieCompte(ligne.CPTCODE) == 'C' || EstCompteAcompteClient(ligne.CPTCODE);
    // The side decides which stored splits are searched. An account that is neither a customer nor
    // a customer advance account is treated as a payment.
    if ((r.Encaissement ? encaissements : decaissements).count(r.LeCode) > 0) continue;
    std::string reste = ligne.LECODEFACTURE;
    // Empty pieces are dropped: "12;;15;" gives 12 and 15. Text after the last separator is added
    // once the loop ends, which also covers a single code without a separator.
    for (size_t p; (p = reste.find(';')) != std::string::npos; reste.erase(0, p + 1))
      if (p > 0) r.Factures.push_back(reste.substr(0, p));
    if (!reste.empty()) r.Factures.push_back(reste);
    r.MultiReglt = ligne.MULTIREGLT;
    repartitions.push_back(std::move(r));
  }
  return repartitions;
}

void LettrerEnUnBloc(const std::function<void()>& Action) {
  TKELTable& tableComptes = *DataModuleBDDCompta().TableCOMPTE();
  TKELDataBase& base = *tableComptes.DataBase();
  // Opened outside the try, so a failure to open does not lead to ending a block that was not
  // started. The chart's table must exist, as it is dereferenced just above.
  base.DebutBlocTransactionnel(false);
  try {
    Action();
  } catch (...) {
    base.FinBlocTransactionnel();
    KELBdd::RafraichirTables({&tableComptes});
    // A bare throw passes on the original exception with its type, so an EGestion from the action
    // is still caught as such by the caller.
    throw;
  }
  base.FinBlocTransactionnel();
  KELBdd::RafraichirTables({&tableComptes});
}

}  // namespace kel
