// The ledger lines and adjustments of a VAT return classified by form box (see ClassementLignesTVA.h).
#include "vat/returns/ClassementLignesTVA.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Turns ledger lines, stored adjustments and entered receipts or payments into rows of
// TMP_DETAIL_GEN_TVA, each carrying its form boxes, base and VAT. Ledger lines go from
// ExtraireCompta through one or both classifiers to AjouterLigneClassee; adjustments, receipts and
// payments go through AjouterDetailAjustement; both paths end in AjouterDetailTVA, the single
// writer. The classifiers rely on the account roots, supplier entries and "4456" pieces that
// ExtraireCompta loads before its loop. Gaps in the VAT settings are collected in FContexte so
// that the run continues, whereas an account missing from the chart stops it with an exception.
constexpr const char* CompteEncaissements = "***ENCAISS.";
constexpr const char* LibelleEncaissements = "Encaissements mois en cours";


// The time part is dropped so that the literal names a whole day and the period bounds compare as
// dates.
std::string JetDate(TDateTime D) { return KELValSQLJet::Instance().LaDate(std::floor(D)); }

// A closed table, an unknown field and a blank setting all give an empty string, so callers cannot
// tell them apart.
std::string ParametreDossier(const std::string& Champ) {
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE();
  if (t == nullptr || !t->Active()) return std::string();
  const TField* f = t->FindField(Champ);
  return f == nullptr ? std::string() : Trim(f->AsString());
}

// The root of a setting account: padded to the account length, then without its trailing zeros.
std::string RacineCompte(const std::string& Compte) {
  // Padding and then stripping gives one root however the setting was typed: "44551" and "445510"
  // both end as "44551". A blank setting stays blank, which SousRacine treats as matching nothing.
  const std::string c = Trim(Compte);
  return c.empty() ? c : SupprimerZerosTerminaux(CompleterZerosCompte(c));
}

// Under a root; an empty root holds no account.
bool SousRacine(const std::string& Compte, const std::string& Racine) {
  // Without the empty test, comparing zero characters would succeed and every account would fall
  // under an unset root.
  return !Racine.empty() && Compte.compare(0, Racine.size(), Racine) == 0;
}

// Rates whose date the row writer replaces with 31/12/2013, the last day before France changed its
// 19.6 % and 7 % rates.
bool AncienTaux(Currency Taux) {
  return Taux == Currency::DepuisDouble(19.6) || Taux == Currency::DepuisEntier(7) || Taux == Currency::DepuisEntier(8);
}

// The callers choose between two sets of boxes only, so any type other than ttvaCA3 takes the CA12
// columns.
bool EstCA3(const TContexteDeclarationTVA& C) { return C.TypeTVA == TTypeTVA::ttvaCA3; }

// The date has to be rebuilt because the year and month are held by the entry and the day by the
// line. Both bounds are included. The text names ECRITURE and LIGNE_ECRITURE, so it fits only
// queries that join these tables under those names.
std::string PeriodeSQL(TDateTime Debut, TDateTime Fin) {
  return "(DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " + JetDate(Debut) + " AND " +
         JetDate(Fin) + ")";
}

constexpr const char* JointureLignes =
    " FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
    "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";

}  // namespace

// An impossible day gives 0, which is earlier than any exercise start, so ExtraireCompta passes
// over the line instead of failing on it.
TDateTime TExtractionTVA::TLigneGL::DateEcriture() const {
  TDateTime d = 0;
  return TryEncodeDate(Annee, Mois, Jour, d) ? d : 0;
}

// ---- Settings, chart and cached tables -------------------------------------------------------------------------

void TExtractionTVA::LireParametres() {
  const TEnregParamTVADossier& d = FContexte.ParamDossier;
  const TEnregParamTVACommun& c = FContexte.ParamCabinet;
  // One setting, TP_RAC_INV6, feeds two lists: this one reverses the sign of a line on the
  // collected side, while FRacinesRRR keeps certain accounts of direction 1 from being treated as
  // plain sales.
  FRacinesInv6 = RacinesEscomptesCreancesClasse6(ObtenirParamTVA("TP_RAC_INV6", d, c));
  FRacinesRRR = RacinesEscomptesRRRObtenus(ObtenirParamTVA("TP_RAC_INV6", d, c));
  FRacinesFranchise = RacinesAchatsFranchise(ObtenirParamTVA("TP_RAC_ACH_FRAN", d, c));
  FRacinesTTC = RacinesComptesTTC(ObtenirParamTVA("TP_RAC_TTC", d, c));
  const std::string aPayer = RacineCompte(ObtenirParamTVA("TP_CPT_A_PAYER", d, c));
  FCompteAReporter = RacineCompte(ObtenirParamTVA("TP_CPT_A_REPORTER", d, c));
  FCompteDemandeRemb = RacineCompte(ObtenirParamTVA("TP_CPT_DEMANDE_REMB", d, c));
  std::vector<int32_t> reglements;
  // Collects the entries that settle VAT itself, found from the three setting accounts.
  // ExtraireCompta leaves out every line of such an entry, whatever its account.
  ChargerEcrituresReglementTVA(reglements, aPayer, FCompteAReporter, FCompteDemandeRemb);
  FEcrituresReglement = std::set<int32_t>(reglements.begin(), reglements.end());
  FComptesEuro = ParametreDossier("PAR_CPT_EURO_DEB") + ";" + ParametreDossier("PAR_CPT_EURO_CRE");
  FCompteEcartDeb = ParametreDossier("PAR_CPT_ECART_DEB");
}

// Finds an account's VAT settings. The whole chart is read on the first call and kept, so a later
// change to COMPTE is not seen through this object once it is loaded. An unknown code throws
// instead of giving blank settings, because blank ones would look like an account without a form
// box.
const TExtractionTVA::TCompteTVA& TExtractionTVA::Compte(const std::string& Code) {
  static const TCompteTVA absent;
  if (!FComptesCharges) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE, TVA_CODE, CPT_CA3, CPT_CA12, CPT_TYPE_TVA, CPT_INTRA_COMM FROM COMPTE");
    for (q->First(); !q->Eof(); q->Next()) {
      TCompteTVA c;
      c.CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
      c.CA3 = Trim(q->FieldByName("CPT_CA3").AsString());
      c.CA12 = Trim(q->FieldByName("CPT_CA12").AsString());
      c.TypeTVA = q->FieldByName("CPT_TYPE_TVA").AsString();
      c.IntraComm = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
      FComptes.emplace(q->FieldByName("CPT_CODE").AsString(), std::move(c));
    }
    // Set only after the loop, so a load interrupted by an exception is started again on the next
    // call.
    FComptesCharges = true;
  }
  const auto t = FComptes.find(Code);
  if (t == FComptes.end()) throw EGestion(Format("Compte \"%s\" non trouvé !", Code));
  return t == FComptes.end() ? absent : t->second;
}

// ---- Row writer -----------------------------------------------------------------------------------------------

void TExtractionTVA::AjouterDetailTVA(TDetailTVA D) {
  // The writer settles the code here, so callers may pass it empty after recording their error.
  if (D.CodeTVA.empty()) D.CodeTVA = "NON_AFFECTE";
  const TDateTime dateTaux = AncienTaux(D.Taux) ? EncodeDate(2013, 12, 31) : D.DateTaux;
  std::string collDeduc, typeFour, edition;
  if (D.Sens == 1) {
    collDeduc = "C";
    edition = D.Compte;
  } else {
    collDeduc = "D";
    typeFour = "D";
    edition = D.CompteEdition;
    // Collected rows and adjustments carry -1 and skip the lookup. A deductible ledger row brings
    // its real entry code and becomes "E" when that entry also holds a supplier line of type "E";
    // otherwise it stays "D".
    if (D.EcrCode >= 0 && FEcrituresFournisseur.count(D.EcrCode) != 0) {
      typeFour = "E";
    } else if (D.Compte == CompteEncaissements) {
      typeFour = "E";
      edition = CompteEncaissements;
    }
  }
  // The values must follow the column list in order. ENC_TVA is written FALSE for every row, and
  // D.TVA goes to DETAIL_TVA while the base goes to MONTANT. Several texts are shortened first,
  // such as the label to 50 and the account to 13, which "***ENCAISS." fits.
  KELBdd::ExecuterSQL(
      BaseTempTVA(),
      "INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, REF_TVA, TVA_CODE, LE_CODE, DATE_ECR, PIECE, CPT_CODE, LIBELLE, ENC_TVA, DEBIT, "
      "CREDIT, MONTANT, DETAIL_TVA, REGUL, TYPE_TVA, JNL_CODE, DATE_TAUX, TAUX, COLL_DEDUC, TYPE_TVA_FOUR, CPT_EDITION) "
      "VALUES (" +
          TexteSQLTVA(D.RefHT) + ", " + TexteSQLTVA(D.RefTVA) + ", " + TexteSQLTVA(utf8::Debut(D.CodeTVA, 16)) + ", " +
          std::to_string(D.LeCode) + ", " + DateSQLTVA(D.DateEcriture) + ", " + TexteSQLTVA(utf8::Debut(D.Piece, 16)) +
          ", " + TexteSQLTVA(utf8::Debut(D.Compte, 13)) + ", " + TexteSQLTVA(utf8::Debut(D.Libelle, 50)) + ", FALSE, " +
          ReelSQLTVA(D.Debit) + ", " + ReelSQLTVA(D.Credit) + ", " + ReelSQLTVA(D.Montant) + ", " + ReelSQLTVA(D.TVA) + ", " +
          BooleenSQLTVA(D.Regul) + ", " + TexteSQLTVA(utf8::Debut(D.TypeTVA, 1)) + ", " + TexteSQLTVA(D.Journal) + ", " +
          DateSQLTVA(dateTaux) + ", " + ReelSQLTVA(D.Taux) + ", " + TexteSQLTVA(collDeduc) + ", " + TexteSQLTVA(typeFour) + ", " +
          TexteSQLTVA(utf8::Debut(edition, 13)) + ")");
}

// ---- Reading the books --------------------------------------------------------------------------------------------

void TExtractionTVA::ExtraireCompta() {
  // Must come first: the loop below needs the settlement entries and the account roots, and the
  // classifiers use the same roots.
  LireParametres();
  const TDateTime debut = FContexte.DebutExercice(), fin = FContexte.DernierJourMois();
  const std::string periode = PeriodeSQL(debut, fin);

  // Entries whose VAT becomes deductible on payment (a supplier line of type "E").
  FEcrituresFournisseur.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT DISTINCT ECRITURE.ECR_CODE FROM ((JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = "
                                   "ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                                   "LIGNE_ECRITURE.ECR_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE "
                                   "WHERE ") +
                           periode +
                           " AND (JOURNAL.JNL_NATURE <> 0) AND (JOURNAL.JNL_NATURE <> 5) AND (LIGNE_ECRITURE.CPT_CODE "
                           "LIKE \"F*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"4091*\") AND (COMPTE.CPT_TYPE_TVA = \"E\") ORDER "
                           "BY ECRITURE.ECR_CODE");
    for (q->First(); !q->Eof(); q->Next()) FEcrituresFournisseur.insert(q->Fields()[0]->AsInteger());
  }
  // The pieces of the "4456" lines of each entry.
  FPieces4456.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_PIECE") + JointureLignes + " WHERE " +
                           periode + " AND LIGNE_ECRITURE.CPT_CODE LIKE \"4456*\"");
    // The piece is trimmed here as it is on the ledger lines below, since ClasserLigneDeductible
    // looks for an exact match. A blank piece is stored too.
    for (q->First(); !q->Eof(); q->Next())
      FPieces4456[q->Fields()[0]->AsInteger()].insert(Trim(q->Fields()[1]->AsString()));
  }

  std::vector<TLigneGL> lignes;
  {
    // The outer join on COMPTE keeps lines whose account is not in the chart, so that classifying
    // one raises an error instead of the line silently disappearing. A null TVA_CODE needs its own
    // test because a comparison with null is not true in SQL. Journal natures 0 and 5 are excluded
    // here only for accounts in 6; for the others the loop decides.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT LIGNE_ECRITURE.LE_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
        "LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.TVA_CODE, "
        "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, COMPTE.CPT_INTRA_COMM, COMPTE.CPT_TYPE_TVA, "
        "ECRITURE.ECR_CODE, JOURNAL.JNL_CODE, JOURNAL.JNL_NATURE, LIGNE_ECRITURE.LE_DATE_TVA FROM ((JOURNAL INNER JOIN "
        "ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
        "LIGNE_ECRITURE.ECR_CODE) LEFT JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
            periode +
            " AND ((LIGNE_ECRITURE.TVA_CODE IS NULL) OR (LIGNE_ECRITURE.TVA_CODE <> \"NON_AFFECTE\")) AND "
            "(((LIGNE_ECRITURE.CPT_CODE LIKE \"6*\") AND (JOURNAL.JNL_NATURE <> 5) AND (JOURNAL.JNL_NATURE <> 0)) OR "
            "(LIGNE_ECRITURE.CPT_CODE LIKE \"7*\") OR (LIGNE_ECRITURE.CPT_CODE LIKE \"20*\") OR (LIGNE_ECRITURE.CPT_CODE "
            "LIKE \"21*\") OR (LIGNE_ECRITURE.CPT_CODE LIKE \"23*\") OR (LIGNE_ECRITURE.CPT_CODE LIKE \"24*\")) ORDER BY "
            "ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE");
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneGL l;
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
      l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
      l.Jour = q->FieldByName("LE_JOUR").AsInteger();
      l.Piece = Trim(q->FieldByName("LE_PIECE").AsString());
      l.Libelle = q->FieldByName("LE_LIB").AsString();
      l.Compte = q->FieldByName("CPT_CODE").AsString();
      l.CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
      l.Debit = MontantChampTVA(q->FieldByName("LE_DEB_PIV"));
      l.Credit = MontantChampTVA(q->FieldByName("LE_CRE_PIV"));
      // Positive for a debit, negative for a credit: a sale of 1000 on the credit side gives
      // -1000. The classifiers choose their signs from this.
      l.Solde = l.Debit - l.Credit;
      l.IntraComm = !q->FieldByName("CPT_INTRA_COMM").IsNull() && q->FieldByName("CPT_INTRA_COMM").AsBoolean();
      l.TypeTVA = q->FieldByName("CPT_TYPE_TVA").AsString();
      l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
      l.Journal = q->FieldByName("JNL_CODE").AsString();
      // A journal without a nature counts as nature 0, which keeps its lines off the deductible
      // side.
      l.JnlNature = q->FieldByName("JNL_NATURE").IsNull() ? 0 : q->FieldByName("JNL_NATURE").AsInteger();
      l.DateTVA = DateChampTVA(q->FieldByName("LE_DATE_TVA"));
      lignes.push_back(std::move(l));
    }
  }

  // Every row of the extraction is written inside this block, and Valider is reached only when all
  // lines are classified; an exception on one line leaves before it.
  TTransactionEcriture bloc(BaseTempTVA());
  for (const TLigneGL& l : lignes) {
    // An exercise that starts inside a month: the days before it are not of this exercise.
    if (l.DateEcriture() < debut) continue;
    // The tests from here on run in order and the first that applies decides, so moving one
    // changes where a line goes.
    if (FEcrituresReglement.count(l.EcrCode) != 0) continue;
    const int32_t sens = SensCompteHT(l.Compte, true);
    const bool immobilisation = sens == 2 && !l.Compte.empty() && l.Compte[0] == '2';
    const bool horsANSituation = l.JnlNature != 0 && l.JnlNature != 5;
    // An intra-community purchase is written twice, once as collected and once as deductible.
    // Nature 0 removes both rows for an account in 2, and natures 0 and 5 remove the deductible
    // one.
    if (sens == 2 && l.IntraComm) {
      if (!(immobilisation && l.JnlNature == 0)) ClasserLigneCollectee(l, sens);
      if (horsANSituation) ClasserLigneDeductible(l);
      continue;
    }
    if (sens == 1 && !DansListeCodes(l.Compte, FRacinesRRR)) {
      ClasserLigneCollectee(l, sens);
      continue;
    }
    // A credit on a fixed asset account counts on the collected side, except in a journal of
    // nature 1, where the line continues to the deductible side.
    if (sens == 2 && immobilisation && l.Credit != Currency() && l.JnlNature != 1) {
      ClasserLigneCollectee(l, sens);
      continue;
    }
    // These accounts go to the collected side whatever their direction, so the direction 0 error
    // below concerns only accounts outside both lists.
    if (DansListeCodes(l.Compte, FRacinesInv6) || DansListeCodes(l.Compte, FRacinesFranchise)) {
      ClasserLigneCollectee(l, sens);
      continue;
    }
    if (sens == 0) throw EGestion(Format("Compte \"%s\" non géré dans ce contexte !", l.Compte));
    // Direction 1 gets this far only for accounts in FRacinesRRR, which therefore end on the
    // deductible side, with a collected row as well when they are intra-community.
    if (sens == 1 && l.IntraComm) ClasserLigneCollectee(l, sens);
    if (horsANSituation) ClasserLigneDeductible(l);
  }
  bloc.Valider();
}

// Adds to D what comes straight from the ledger line. The classifier must already have set the
// boxes, rate, VAT, direction and entry code. DateTaux takes the line's own VAT date, even when it
// is 0 and the rate was looked up at the entry date.
void TExtractionTVA::AjouterLigneClassee(TDetailTVA D, const TLigneGL& L, const std::string& TypeTVA,
                                         const std::string& CodeTVA, Currency Montant) {
  D.DateTaux = L.DateTVA;
  D.Montant = Montant;
  D.Debit = L.Debit;
  D.Credit = L.Credit;
  D.Journal = L.Journal;
  D.TypeTVA = TypeTVA;
  D.Libelle = L.Libelle;
  D.Compte = L.Compte;
  D.Piece = L.Piece;
  D.DateEcriture = L.DateEcriture();
  D.LeCode = L.LeCode;
  D.CodeTVA = CodeTVA;
  AjouterDetailTVA(std::move(D));
}

void TExtractionTVA::ClasserLigneCollectee(const TLigneGL& L, int32_t Sens) {
  // The rate is the one in force on the line's VAT date, or on the entry date when the line has
  // none.
  const TDateTime dateTVA = L.DateTVA != 0 ? L.DateTVA : L.DateEcriture();
  Currency montant;
  // The sign is chosen so that a sale comes out positive: a credit of 1000 has a balance of -1000
  // and gives 1000. A discount account in FRacinesInv6 with a debit of 50 gives -50 and reduces
  // the base.
  if (Sens == 1)
    montant = DansListeCodes(L.Compte, FRacinesRRR) && L.IntraComm ? L.Solde : -L.Solde;
  else
    montant = DansListeCodes(L.Compte, FRacinesInv6) ? -L.Solde : L.Solde;
  const TCompteTVA& compte = Compte(L.Compte);
  // A code on the line wins over the account's default.
  const std::string code = L.CodeTVA.empty() ? compte.CodeTVA : L.CodeTVA;
  const bool ca3 = EstCA3(FContexte);
  const std::string boite = ca3 ? compte.CA3 : compte.CA12;
  // Without a box no row is written. The error is recorded only when the account should have had
  // one: the "NON_AFFECTE" code, the euro difference accounts and the TTC accounts pass silently.
  if (boite.empty()) {
    if (code == "NON_AFFECTE") return;
    if (!DansListeCodes(L.Compte, FComptesEuro) && !DansListeCodes(L.Compte, FRacinesTTC))
      FContexte.AjouterErreur(
          Format("Le compte \"%s\" ne référence aucune ligne du Cerfa pour l'affectation au formulaire.", L.Compte));
    return;
  }
  TDetailTVA d;
  d.RefHT = boite;
  // The error does not stop the row: it is still written with its base box, no VAT, and
  // "NON_AFFECTE" as its code.
  if (code.empty()) {
    FContexte.AjouterErreur(Format("Aucun code TVA n'a été défini pour le compte \"%s\"", L.Compte));
  } else if (code != "NON_AFFECTE") {
    TInfosTVA infos;
    if (LireInfosTVA("TVA_CODE", code, dateTVA, infos)) {
      d.RefTVA = ca3 ? infos.CA3Col : infos.CA12Col;
      // On the CA12 side, a code whose collected account is "ONI" and that has no box of its own
      // uses the base box for VAT as well.
      if (!ca3 && d.RefTVA.empty() && infos.CompteCollecte == "ONI") d.RefTVA = boite;
      d.Taux = infos.Taux;
      if (!d.RefTVA.empty()) {
        d.TVA = TVAMonetaire(montant, d.Taux);
        std::string autreTVA;
        LigneCerfaAutreTVAADeduire(autreTVA);
        // In this box the VAT itself is the amount to report, with no base. A line of 500 at 20 %
        // first gives a VAT of 100, then leaves with no RefHT, an amount of -100 and a VAT of 0.
        // The VAT must be computed before montant is replaced.
        if (boite == autreTVA) {
          d.RefTVA = boite;
          d.RefHT.clear();
          montant = -d.TVA;
          d.TVA = Currency();
        }
      } else if (d.Taux != Currency()) {
        FContexte.AjouterErreur(Format("Il manque une référence au Cerfa pour le code TVA \"%s\"", code));
      }
    }
  }
  d.Sens = 1;
  d.EcrCode = -1;
  AjouterLigneClassee(std::move(d), L, compte.TypeTVA, code, montant);
}

void TExtractionTVA::ClasserLigneDeductible(const TLigneGL& L) {
  const TDateTime dateTVA = L.DateTVA != 0 ? L.DateTVA : L.DateEcriture();
  const Currency montant = L.Solde;
  const TCompteTVA& compte = Compte(L.Compte);
  const std::string code = L.CodeTVA.empty() ? compte.CodeTVA : L.CodeTVA;
  if (code == "NON_AFFECTE") return;
  // With PAR_CPT_ECART_DEB filled in, accounts under its root are left out in every journal.
  // Without it, only "658" accounts are, and only in a journal of nature 4.
  if (!FCompteEcartDeb.empty() ? SousRacine(L.Compte, FCompteEcartDeb) : L.JnlNature == 4 && SousRacine(L.Compte, "658"))
    return;
  if (code.empty() && !EstCompteSoumisTVA(L.Compte)) return;
  // In journals of nature 3 or 4, a line without its own code counts only if its entry also has a
  // "4456" line with the same piece. A line with no piece accepts any "4456" line of the entry.
  // The account's default code is not enough here.
  if ((L.JnlNature == 3 || L.JnlNature == 4) && L.CodeTVA.empty()) {
    const auto pieces = FPieces4456.find(L.EcrCode);
    const bool ligne4456 = pieces != FPieces4456.end() && (L.Piece.empty() || pieces->second.count(L.Piece) != 0);
    if (!ligne4456) return;
  }
  TDetailTVA d;
  TInfosTVA infos;
  if (!code.empty()) {
    if (LireInfosTVA("TVA_CODE", code, dateTVA, infos)) d.Taux = infos.Taux;
    d.TVA = TVAMonetaire(montant, d.Taux);
  } else {
    FContexte.AjouterErreur(Format("Aucun code TVA n'a été défini pour le compte \"%s\"", L.Compte));
  }
  // Codes whose deductible account is the carried-forward credit or the refund request are left
  // out, and no error is recorded.
  if (SousRacine(infos.CompteDeductible, FCompteAReporter) || SousRacine(infos.CompteDeductible, FCompteDemandeRemb))
    return;
  d.RefTVA = EstCA3(FContexte) ? infos.CA3Ded : infos.CA12Ded;
  // Unlike on the collected side, a missing box drops the row here, since a deductible row has no
  // base box to fall back on. A rate of 0 needs no box and goes on.
  if (d.RefTVA.empty() && d.Taux != Currency()) {
    FContexte.AjouterErreur(Format("Il manque une référence au Cerfa pour le code TVA \"%s\"", code));
    return;
  }
  d.Sens = 2;
  // Gives the writer the entry code it needs to recognise a supplier entry of type "E".
  d.EcrCode = L.EcrCode;
  d.CompteEdition = infos.CompteDeductible;
  AjouterLigneClassee(std::move(d), L, compte.TypeTVA, code, montant);
}

// ---- Adjustments -----------------------------------------------------------------------------------------------

bool TExtractionTVA::AjouterDetailAjustement(const std::string& Operation, const std::string& CodeTVA, bool IntraComm,
                                             int32_t Sens, TDateTime DateTaux, bool TTC, Currency Mt,
                                             const std::string& Origine, const std::string& Libelle,
                                             const std::string& PseudoCompte, TDateTime Date) {
  TInfosTVA infos;
  // A row without a rate date uses its own date for the lookup. A failure is recorded and returned
  // as false; the loaders ignore that result and go on with the next row.
  if (!LireInfosTVA("TVA_CODE", CodeTVA, DateTaux != 0 ? DateTaux : Date, infos)) {
    FContexte.AjouterErreur(Format("Le code TVA \"%s\" n'existe pas !", CodeTVA));
    return false;
  }
  std::string operation = Operation, refTVA;
  const bool ca3 = EstCA3(FContexte);
  if (Sens == 1) {
    refTVA = ca3 ? infos.CA3Col : infos.CA12Col;
    if (!ca3 && refTVA.empty() && infos.CompteCollecte == "ONI") refTVA = operation;
  } else {
    refTVA = ca3 ? infos.CA3Ded : infos.CA12Ded;
    if (!ca3 && refTVA.empty() && infos.CompteDeductible == "ONI") refTVA = operation;
  }
  if (ca3) operation = ConvertirLigneCA3(operation);
  if (refTVA.empty() && infos.Taux != Currency()) {
    FContexte.AjouterErreur(Format("Il manque une référence au Cerfa pour le code TVA \"%s\"", CodeTVA));
    return false;
  }
  Currency base, tva;
  // An intra-community amount is taken as the base even when TTC is true, and the VAT is computed
  // on top: 100 at 20 % gives 100 and 20.
  if (!TTC || IntraComm) {
    base = Mt;
    tva = TVAMonetaire(Mt, infos.Taux);
  } else {
    // The VAT is the remainder, not a second rounding, so base and VAT always add up to the amount
    // entered: 100 at 20 % gives 83.33 and 16.67.
    base = KELFormater::ArrondiMonnetaire(Mt.EnDouble() / (1 + infos.Taux.EnDouble() / 100));
    tva = Mt - base;
  }
  TDetailTVA d;
  d.RefHT = operation;
  d.RefTVA = refTVA;
  d.Sens = Sens;
  d.Taux = infos.Taux;
  d.DateTaux = DateTaux;
  d.Regul = true;
  d.TVA = tva;
  d.Montant = base;
  d.Debit = base;
  d.Libelle = Libelle;
  d.Compte = PseudoCompte;
  d.CompteEdition = PseudoCompte;
  d.Piece = Origine;
  d.DateEcriture = Date;
  d.LeCode = 0;
  d.EcrCode = -1;
  d.CodeTVA = CodeTVA;
  AjouterDetailTVA(std::move(d));
  return true;
}

void TExtractionTVA::ChargerAjustements() {
  LireParametres();
  int a = 0, m = 0, j = 0;
  DecodeDate(FContexte.DebutExercice(), a, m, j);
  // Looks for the ordinary return of the exercise's first month with the same Assujetti, as the
  // rows carried over from the previous exercise are attached to it.
  std::unique_ptr<TKELQuery> premier = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND "
                            "CT_GROUPE = FALSE AND CT_ASSUJETTI = %d",
                            a, m, FContexte.AssujettiEntier()));
  const bool existe = !premier->Eof();
  const int32_t codePremier = existe ? premier->Fields()[0]->AsInteger() : 0;
  premier.reset();
  TTransactionEcriture bloc(BaseTempTVA());
  if (existe) ChargerDUS(codePremier);
  // Still runs when there is no first return: code 0 is passed, which selects the carried rows
  // because only a negative code means the current ones.
  ChargerCorrections(codePremier);
  ChargerDUS(-1);
  ChargerCorrections(-1);
  bloc.Valider();
}

// CtCodeReporte >= 0: the rows carried from the previous exercise on that return; -1: the return's own.
void TExtractionTVA::ChargerDUS(int32_t CtCodeReporte) {
  const bool reporte = CtCodeReporte >= 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT DUT_OPERATION, TVA_CODE, DUT_DATE_TAUX, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, DUT_ESC_NON_ECH, "
             "DUT_AVANCE_CLT, DUT_AUTRES FROM DUS_TVA WHERE CT_CODE = %d AND DUT_REPORT_EX = %s ORDER BY DUT_CODE",
             reporte ? CtCodeReporte : FContexte.CtCode, BooleenSQLTVA(reporte)));
  const TDateTime date = reporte ? FContexte.DebutExercice() : FContexte.DernierJourMois();
  for (q->First(); !q->Eof(); q->Next()) {
    // Advances received are subtracted and everything else is added: receivables of 300 with
    // advances of 50 give 250.
    Currency mt = MontantChampTVA(q->FieldByName("DUT_CREANCE")) + MontantChampTVA(q->FieldByName("DUT_CREANCE_DOUT")) +
                  MontantChampTVA(q->FieldByName("DUT_EFFET_A_REC")) + MontantChampTVA(q->FieldByName("DUT_ESC_NON_ECH")) -
                  MontantChampTVA(q->FieldByName("DUT_AVANCE_CLT")) + MontantChampTVA(q->FieldByName("DUT_AUTRES"));
    // Amounts carried over from the previous exercise add to the VAT due, while those still owed
    // at the end of the month are taken off: 250 becomes -250. The amounts include VAT, so
    // AjouterDetailAjustement splits them.
    if (!reporte) mt = -mt;
    AjouterDetailAjustement(Trim(q->FieldByName("DUT_OPERATION").AsString()), Trim(q->FieldByName("TVA_CODE").AsString()),
                            false, 1, DateChampTVA(q->FieldByName("DUT_DATE_TAUX")), true, mt, reporte ? "D" : "F",
                            reporte ? "Dus fin ex. préc." : "Dus mois en cours", "***DUS", date);
  }
}

void TExtractionTVA::ChargerCorrections(int32_t CtCodeReporte) {
  const bool reporte = CtCodeReporte >= 0;
  std::string sql;
  if (reporte) {
    sql = Format("SELECT REGUL_TVA.RGT_OPERATION, REGUL_TVA.TVA_CODE, REGUL_TVA.RGT_DATE_TAUX, REGUL_TVA.RGT_MONTANT, "
                 "REGUL_TVA.RGT_LIB, 0 AS CT_ANNEE, 0 AS CT_MOIS FROM REGUL_TVA WHERE REGUL_TVA.CT_CODE = %d AND "
                 "REGUL_TVA.RGT_REPORT_EX = TRUE AND ((REGUL_TVA.RGT_TYPE IS NULL) OR (REGUL_TVA.RGT_TYPE <> \"REGU\")) ORDER "
                 "BY REGUL_TVA.RGT_CODE",
                 CtCodeReporte);
  } else {
    // Covers every return from the start of the exercise to the current month, not just the
    // current one, unlike ChargerDUS. Year * 100 + month makes months comparable across a year
    // change: October 2023 to March 2024 is 202310 to 202403.
    int a = 0, m = 0, j = 0;
    DecodeDate(FContexte.DebutExercice(), a, m, j);
    sql = Format("SELECT REGUL_TVA.RGT_OPERATION, REGUL_TVA.TVA_CODE, REGUL_TVA.RGT_DATE_TAUX, REGUL_TVA.RGT_MONTANT, "
                 "REGUL_TVA.RGT_LIB, CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS FROM REGUL_TVA INNER JOIN CERFA_TVA ON "
                 "REGUL_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE REGUL_TVA.RGT_REPORT_EX = FALSE AND (CERFA_TVA.CT_ANNEE * 100 + "
                 "CERFA_TVA.CT_MOIS) BETWEEN %d AND %d ORDER BY CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, REGUL_TVA.RGT_CODE",
                 a * 100 + m, FContexte.Annee * 100 + FContexte.Mois);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  for (q->First(); !q->Eof(); q->Next()) {
    TDateTime date = FContexte.DebutExercice();
    if (!reporte) {
      const int an = q->FieldByName("CT_ANNEE").AsInteger(), mois = q->FieldByName("CT_MOIS").AsInteger();
      // Each correction is dated at the end of its own return's month, which also decides the rate
      // when RGT_DATE_TAUX is empty.
      date = EncodeDate(an, mois, DaysInAMonth(an, mois));
    }
    AjouterDetailAjustement(Trim(q->FieldByName("RGT_OPERATION").AsString()), Trim(q->FieldByName("TVA_CODE").AsString()),
                            false, 1, DateChampTVA(q->FieldByName("RGT_DATE_TAUX")), false,
                            MontantChampTVA(q->FieldByName("RGT_MONTANT")), reporte ? "D" : "F",
                            q->FieldByName("RGT_LIB").AsString(), "***CORRECTION", date);
  }
}

// ---- Receipts and payments entered -------------------------------------------------------------------------------

void TExtractionTVA::SupprimerCollecteesEncaissement() {
  // TYPE_TVA comes from the account's CPT_TYPE_TVA for ledger rows, so this removes the collected
  // side of accounts taxed on receipt, including purchase accounts that were classified as
  // collected.
  KELBdd::ExecuterSQL(BaseTempTVA(), "DELETE FROM TMP_DETAIL_GEN_TVA WHERE (TYPE_TVA = \"E\") AND (COLL_DEDUC = \"C\")");
}

void TExtractionTVA::SupprimerDeductiblesDecaissement() {
  // Needs both marks: an account of type "E" and a row the writer flagged "E" because of its
  // supplier entry. A deductible row flagged "D" stays.
  KELBdd::ExecuterSQL(BaseTempTVA(), "DELETE FROM TMP_DETAIL_GEN_TVA WHERE (TYPE_TVA = \"E\") AND (COLL_DEDUC = \"D\") AND "
                                     "(TYPE_TVA_FOUR = \"E\")");
}

void TExtractionTVA::ChargerEncDec(TTypeTVAEncaissDecaiss Cote) {
  const bool encaissement = Cote == TTypeTVAEncaissDecaiss::tedEncaissement;
  TTransactionEcriture bloc(BaseTempTVA());
  // Payments pass an empty operation because they have no base box. Both sides share the same
  // label and pseudo-account, and it is this account name that makes the writer flag payments "E".
  // Amounts include VAT and are dated on the last day of the month.
  for (const TLigneEncDecTVA& l : LireLignesEncDec(Cote, FContexte.CtCode))
    AjouterDetailAjustement(encaissement ? l.Operation : std::string(), l.CodeTVA, l.IntraCommunautaire,
                            encaissement ? 1 : 2, DateTauxRetenue(l, FContexte.Annee, FContexte.Mois), true, l.MtTTC, "F",
                            LibelleEncaissements, CompteEncaissements, FContexte.DernierJourMois());
  bloc.Valider();
}

void TExtractionTVA::ChargerEncaissements() { ChargerEncDec(TTypeTVAEncaissDecaiss::tedEncaissement); }
void TExtractionTVA::ChargerDecaissements() { ChargerEncDec(TTypeTVAEncaissDecaiss::tedDecaissement); }

}  // namespace kel
