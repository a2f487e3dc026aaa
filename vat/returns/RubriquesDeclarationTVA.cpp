// The amounts and texts of the boxes of a VAT return (see RubriquesDeclarationTVA.h).
#include "vat/returns/RubriquesDeclarationTVA.h"

#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "vat/common/GenererAcompteCP.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/PerimetreAUTVA.h"

namespace kel {

namespace {


std::unique_ptr<TKELQuery> RequeteTemp(const std::string& Sql) { return KELBdd::CreerRequete(BaseTempTVA(), Sql); }
std::unique_ptr<TKELQuery> RequeteDossier(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql); }

// Turns a month into an ordered integer: March 2024 is 202403, and 202312 comes before 202401. The
// queries compute CT_ANNEE * 100 + CT_MOIS the same way, so both sides compare directly. The
// difference of two keys is not a number of months.
int32_t CleMois(int32_t Annee, int32_t Mois) { return Annee * 100 + Mois; }
int32_t CleMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return CleMois(a, m);
}


// The instalment lines of the returns as the VAT assistant's memory table holds them.
std::unique_ptr<TMemTable> LignesAcomptes() {
  auto t = std::make_unique<TMemTable>();
  t->FieldDefs().Add("MOIS", ftString, 10);
  t->FieldDefs().Add("LCT_REF", ftString, 50);
  t->FieldDefs().Add("ACOMPTE", ftBoolean);
  t->FieldDefs().Add("LCT_TVA", ftCurrency);
  // FindKey below passes its values in this order: month, box, instalment flag.
  t->AddIndex("Cle", "MOIS;LCT_REF;ACOMPTE", ixPrimary);
  t->SetIndexName("Cle");
  t->Open();
  std::unique_ptr<TKELQuery> q = RequeteDossier(
      "SELECT CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA INNER "
      "JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ACOMPTE = TRUE AND "
      "(LIGNE_CERFA_TVA.LCT_REF = \"TVA3\" OR LIGNE_CERFA_TVA.LCT_REF = \"3514_MONTANT\" OR LIGNE_CERFA_TVA.LCT_REF = \"02\" "
      "OR LIGNE_CERFA_TVA.LCT_REF = \"03\")");
  for (q->First(); !q->Eof(); q->Next()) {
    // The month is held as its first day in text, "01/03/2024" for March 2024.
    const std::string mois = Format("01/%.2d/%.4d", q->Fields()[1]->AsInteger(), q->Fields()[0]->AsInteger());
    const std::string ref = q->Fields()[2]->AsString();
    // The first row met for a month and box is kept and later ones are dropped, not added.
    if (t->FindKey({Variant(mois), Variant(ref), Variant(true)})) continue;
    t->Append();
    t->FieldByName("MOIS").SetAsString(mois);
    t->FieldByName("LCT_REF").SetAsString(ref);
    t->FieldByName("ACOMPTE").SetAsBoolean(true);
    t->FieldByName("LCT_TVA").SetAsCurrency(MontantChampTVA(*q->Fields()[3]));
    t->Post();
  }
  return t;
}

}  // namespace

// Ties each vehicle tax code to its box on the three forms. "-" marks a form without a box for the
// code, which ChargerTaxesVehiculesTIC skips. The list is built at the first call and lives until
// the program ends, so the reference stays valid.
const std::vector<TBoiteTaxeVehicule>& BoitesTaxesVehicules() {
  static const std::vector<TBoiteTaxeVehicule> boites{
      {"TEVEINMI", "70A1", "60A1", "118A1"},   {"TERRINMI", "70A2", "60A2", "118A2"},
      {"TEMTINMI", "70A3", "60A3", "118A3"},   {"TEVESUMI", "70A4", "60B1", "118A4"},
      {"TERRSUMI", "70A5", "60B2", "118A5"},   {"TEMTSUMI", "70A6", "60B3", "118A6"},
      {"TEVEINEA", "70A7", "60C1", "118A7"},   {"TERRINEA", "70A8", "60C2", "118A8"},
      {"TEMTINEA", "70A9", "60C3", "118A9"},   {"TEVESUEA", "70AA", "60D1", "118AA"},
      {"TERRSUEA", "70AB", "60D2", "118AB"},   {"TEMTSUEA", "70AC", "60D3", "118AC"},
      {"TEVERQ", "70AD", "60E1", "118AD"},     {"TERRRQ", "70AE", "60E2", "118AE"},
      {"TEMTRQ", "70AF", "60E3", "118AF"},     {"TVSMTEDC", "70B", "60B", "117"},
      {"TVSVEWLTP", "70AH", "60F1", "116A1"},  {"TVSVEEDC", "70AI", "60F2", "116A2"},
      {"TVSVEPF", "70AJ", "60F3", "116A3"},    {"TVSVEEXOEDC", "70AL", "60F5", "116A6"},
      {"TVSMTEPA", "70C", "60C", "118"},       {"TVSVEEXO", "70CA", "60F6", "116A5"},
      {"TVSVEEH", "-", "-", "116A4"}};
  return boites;
}

// Only these five boxes of the CA3 keep their cents; AjouterMontantRubrique rounds all the others
// to whole units.
bool TRubriquesDeclarationTVA::GardeCentimes(const std::string& Ref) const {
  return FContexte.TypeTVA == TTypeTVA::ttvaCA3 && ReferenceDansListe(Ref, "23;R51;R52;R53;R54");
}

// The common way into a box. With Cumuler the amounts are added to those present, otherwise both
// HT and TVA are replaced, even by 0. Without AvecTexte the box keeps its text; with it, an empty
// Texte clears it.
void TRubriquesDeclarationTVA::AjouterMontantRubrique(const std::string& Ref, const std::string& Texte, bool Cumuler,
                                                      bool AvecTexte, Currency TVA, Currency HT) {
  TBoiteRegroup b;
  // A reference that TRegroupTVA does not hold is ignored without a message, so a box has to exist
  // there before it can receive anything.
  if (!TRegroupTVA::Lire(Ref, b)) return;
  if (!GardeCentimes(Ref)) {
    // Each amount is rounded before it is added: two calls with 10.40 leave 20 in the box, not 21.
    // Callers wanting a single rounding must sum first.
    TVA = ArrondiUnites(TVA);
    HT = ArrondiUnites(HT);
  }
  // Ecrire takes HT before TVA, the reverse of this method's own parameters.
  TRegroupTVA::Ecrire(Ref, AvecTexte ? Texte : b.Texte, Cumuler ? b.HT + HT : HT, Cumuler ? b.TVA + TVA : TVA);
}

// Adds Mt to one of the three amounts of the row identified by box, distribution box and VAT code,
// creating the row when it is not there. The rate is not part of the key: Taux and DateTaux of the
// latest call replace those stored.
void TRubriquesDeclarationTVA::CumulerSaisieHT(const std::string& Ref, const std::string& RefRepart,
                                               const std::string& CodeTVA, Currency Taux, TDateTime DateTaux,
                                               Currency Mt, const std::string& Colonne) {
  // An absent distribution box may be stored as null or as an empty text, and both are searched.
  // Looking for one form only could miss the row and add a second one under the same key.
  std::unique_ptr<TKELQuery> q = RequeteTemp(
      "SELECT MT_ANTERIEUR, MT_COMPTA, MT_REGUL FROM TMP_SAISIE_HT WHERE (REF = " + TexteSQLTVA(Ref) + ") AND (TVA_CODE = " +
      TexteSQLTVA(CodeTVA) + ") AND (" +
      (RefRepart.empty() ? std::string("(REF_REPART IS NULL) OR (REF_REPART = \"\")") : "REF_REPART = " + TexteSQLTVA(RefRepart)) +
      ")");
  TLigneSaisieHT l;
  l.Ref = Ref;
  l.RefRepart = RefRepart;
  l.CodeTVA = CodeTVA;
  const bool existe = !q->Eof();
  if (existe) {
    l.MtAnterieur = MontantChampTVA(q->FieldByName("MT_ANTERIEUR"));
    l.MtCompta = MontantChampTVA(q->FieldByName("MT_COMPTA"));
    l.MtRegul = MontantChampTVA(q->FieldByName("MT_REGUL"));
  }
  q.reset();
  // Any column name other than these two counts as MT_REGUL.
  if (Colonne == "MT_ANTERIEUR") l.MtAnterieur += Mt;
  else if (Colonne == "MT_COMPTA") l.MtCompta += Mt;
  else l.MtRegul += Mt;
  // Recomputed from the accumulated amounts, so rounding applies to the totals and not to each
  // call. With 1000.60 booked, 400 declared earlier and 50.40 of regularisation: 1001 - 400 + 50 =
  // 651.
  l.MtCalc = ArrondiUnites(l.MtCompta) - l.MtAnterieur + ArrondiUnites(l.MtRegul);
  l.Taux = Taux;
  l.DateTaux = DateTaux;
  if (existe) TSaisieHTTVA::Remplacer(l);
  else TSaisieHTTVA::Ajouter(l);
}

void TRubriquesDeclarationTVA::RepartirTVA(const std::string& CodeTVA, const std::string& RefRepart, Currency Taux,
                                           Currency Base) {
  (void)CodeTVA;
  // The VAT comes from the base passed in, so the caller decides what is rounded together. On a
  // CA3, a box of the 35 to 46 range also feeds box 14 with the same base and VAT.
  const Currency tva = TVAUnites(Base, Taux);
  AjouterMontantRubrique(RefRepart, "", true, false, tva, Base);
  if (FContexte.TypeTVA == TTypeTVA::ttvaCA3 && EstLigneCerfa35A46(RefRepart))
    AjouterMontantRubrique("14", "", true, false, tva, Base);
}

// ---- Bases and distribution --------------------------------------------------------------------------------------

void TRubriquesDeclarationTVA::CalculerSaisieHT() {
  // Stages 1 to 3 fill the entry rows through CumulerSaisieHT, and stage 4 reads their MtCalc to
  // compute the VAT of the rate boxes. Stage 4 has to stay last: a row added or changed after it
  // would be missing from the distributed bases.
  const TTypeTVA type = FContexte.TypeTVA;
  const bool ca3 = type == TTypeTVA::ttvaCA3;
  const std::string operations = ListeLignesCerfa(LignesCerfaOperations, type);
  const std::string brute = ListeLignesCerfa(LignesCerfaTVABrute, type);
  const std::string acquisitionsIC = ListeLignesCerfa(LignesCerfaAcquisitionsIntracom);
  // Used below both as a member of a list and as the name of one box to write to, so it has to
  // hold a single reference.
  const std::string tvaIC = ListeLignesCerfa(LigneCerfaTVAAcquisitionsIntracom);
  const std::string importations = ca3 ? ListeLignesCerfa(LignesCerfaImportations) : std::string();
  TTransactionEcriture bloc(BaseTempTVA());

  // 1. What the earlier returns of the exercise declared per box and code.
  {
    // The window starts with the first month of the exercise and stops before the month of this
    // return. For an exercise opened in January 2024 and a return of April 2024, keys 202401 to
    // 202403 are read. Only returns of the same taxable status count.
    std::unique_ptr<TKELQuery> q = RequeteDossier(Format(
        "SELECT CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, LIGNE_CERFA_TVA.LCT_REF, SAISIE_HT.TVA_CODE, SAISIE_HT.SH_MT_SAISIE, "
        "SAISIE_HT.SH_MT_CALC, SAISIE_HT.SH_TAUX, SAISIE_HT.SH_DATE_TAUX FROM (SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON "
        "SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE) INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE "
        "WHERE CERFA_TVA.CT_ASSUJETTI = %d AND (CERFA_TVA.CT_ANNEE * 100 + CERFA_TVA.CT_MOIS) >= %d AND (CERFA_TVA.CT_ANNEE "
        "* 100 + CERFA_TVA.CT_MOIS) < %d ORDER BY SAISIE_HT.SH_CODE",
        FContexte.AssujettiEntier(), CleMois(FContexte.DebutExercice()), CleMois(FContexte.Annee, FContexte.Mois)));
    struct TAnterieur {
      std::string Boite, RefRepart, Code;
      Currency Montant, Taux;
      TDateTime DateTaux;
    };
    std::vector<TAnterieur> anterieurs;
    for (q->First(); !q->Eof(); q->Next()) {
      const int a = q->FieldByName("CT_ANNEE").AsInteger(), m = q->FieldByName("CT_MOIS").AsInteger();
      const TField& saisi = q->FieldByName("SH_MT_SAISIE");
      // A typed base replaces the computed one as soon as it is not null, a typed 0 included.
      const Currency mt = saisi.IsNull() ? MontantChampTVA(q->FieldByName("SH_MT_CALC")) : MontantChampTVA(saisi);
      std::string boite = q->FieldByName("LCT_REF").AsString();
      // Converted before the list tests and the cumulation, so that a box stored under a former
      // CA3 code joins the row of its current code.
      if (ca3) boite = ConvertirLigneCA3(boite);
      const std::string code = q->FieldByName("TVA_CODE").AsString();
      const TDateTime dateTaux = DateChampTVA(q->FieldByName("SH_DATE_TAUX"));
      std::string refRepart;
      // Only the operations lines and the boxes 35 to 46 are given a distribution box, taken from
      // the code's collected column. For other boxes it stays empty, and stage 4 leaves such rows
      // out.
      if (ReferenceDansListe(boite, operations) || EstLigneCerfa35A46(boite)) {
        std::string col, ded;
        // A row without a rate date uses the last day of its return's month, 29 February for
        // February 2024, so the code's settings are read as of that period.
        LireColonnesCerfa(code, dateTaux != 0 ? dateTaux : EncodeDate(a, m, DaysInAMonth(a, m)), col, ded);
        refRepart = col;
      }
      anterieurs.push_back({boite, refRepart, code, mt, MontantChampTVA(q->FieldByName("SH_TAUX")), dateTaux});
    }
    q.reset();
    // The read is finished and closed before the entry rows are written. An earlier amount shares
    // a row with this period's only when box, distribution box and code are all equal; otherwise
    // both rows still meet in stage 4 by distribution box.
    for (const TAnterieur& a : anterieurs) CumulerSaisieHT(a.Boite, a.RefRepart, a.Code, a.Taux, a.DateTaux, a.Montant, "MT_ANTERIEUR");
  }

  // 2. The rows with a pre-tax box.
  {
    // One group per box pair, code, regularisation flag, rate and rate date. Several groups may
    // therefore reach the same entry row, where CumulerSaisieHT adds them up.
    std::unique_ptr<TKELQuery> q = RequeteTemp(
        "SELECT REF_HT, REF_TVA, TVA_CODE, SUM(MONTANT) AS SOMME_HT, SUM(DETAIL_TVA) AS SOMME_TVA, REGUL, DATE_TAUX, TAUX FROM "
        "TMP_DETAIL_GEN_TVA WHERE (REF_HT <> \"\") AND (REF_HT IS NOT NULL) GROUP BY REF_HT, TVA_CODE, REF_TVA, REGUL, "
        "DATE_TAUX, TAUX ORDER BY TVA_CODE");
    struct TGroupe {
      std::string RefHT, RefTVA, Code;
      Currency HT, TVA, Taux;
      bool Regul;
      TDateTime DateTaux;
    };
    std::vector<TGroupe> groupes;
    for (q->First(); !q->Eof(); q->Next())
      groupes.push_back({q->FieldByName("REF_HT").AsString(), q->FieldByName("REF_TVA").AsString(),
                         q->FieldByName("TVA_CODE").AsString(), MontantChampTVA(q->FieldByName("SOMME_HT")),
                         MontantChampTVA(q->FieldByName("SOMME_TVA")), MontantChampTVA(q->FieldByName("TAUX")),
                         !q->FieldByName("REGUL").IsNull() && q->FieldByName("REGUL").AsBoolean(),
                         DateChampTVA(q->FieldByName("DATE_TAUX"))});
    q.reset();
    for (const TGroupe& g : groupes) {
      CumulerSaisieHT(g.RefHT, g.RefTVA, g.Code, g.Taux, g.DateTaux, g.HT, g.Regul ? "MT_REGUL" : "MT_COMPTA");
      // The other forms get nothing in their boxes at this point: their rows go to the entry table
      // and reach the boxes through stage 4.
      if (!ca3) continue;
      // A box of the gross VAT list is not fed here, because RepartirTVA writes the base together
      // with the VAT: if the row's two boxes were the same, its base would count twice. The
      // amounts of earlier returns are not deducted here either; CalculerRubriquesCumulees takes
      // them off.
      if (!ReferenceDansListe(g.RefHT, brute)) AjouterMontantRubrique(g.RefHT, "", true, false, Currency(), g.HT);
      if (ReferenceDansListe(g.RefHT, acquisitionsIC)) AjouterMontantRubrique(tvaIC, "", true, false, g.TVA, Currency());
      // The VAT of an import goes with the same amount into both boxes, 7C and 24.
      if (ReferenceDansListe(g.RefHT, importations)) {
        AjouterMontantRubrique("7C", "", true, false, g.TVA, Currency());
        AjouterMontantRubrique("24", "", true, false, g.TVA, Currency());
      }
    }
  }

  // 3. The rows with a VAT box only.
  {
    std::unique_ptr<TKELQuery> q = RequeteTemp(
        "SELECT REF_TVA, TVA_CODE, SUM(DETAIL_TVA) AS SOMME_TVA, DATE_TAUX, TAUX FROM TMP_DETAIL_GEN_TVA WHERE ((REF_HT = "
        "\"\") OR (REF_HT IS NULL)) AND (REF_TVA <> \"\") AND (REF_TVA IS NOT NULL) GROUP BY REF_TVA, TVA_CODE, DATE_TAUX, "
        "TAUX");
    struct TGroupe {
      std::string RefTVA, Code;
      Currency TVA, Taux;
      TDateTime DateTaux;
    };
    std::vector<TGroupe> groupes;
    for (q->First(); !q->Eof(); q->Next())
      groupes.push_back({q->FieldByName("REF_TVA").AsString(), q->FieldByName("TVA_CODE").AsString(),
                         MontantChampTVA(q->FieldByName("SOMME_TVA")), MontantChampTVA(q->FieldByName("TAUX")),
                         DateChampTVA(q->FieldByName("DATE_TAUX"))});
    q.reset();
    for (const TGroupe& g : groupes) {
      // What is stored in MT_COMPTA here is VAT, not a base. The empty distribution box keeps the
      // row out of stage 4, which would otherwise compute VAT on VAT.
      CumulerSaisieHT(g.RefTVA, "", g.Code, g.Taux, g.DateTaux, g.TVA, "MT_COMPTA");
      AjouterMontantRubrique(g.RefTVA, "", true, false, g.TVA, Currency());
    }
  }

  // 4. The bases distributed to their rate boxes: one rounding per rate box, code by code where the box says so.
  std::string parCode = tvaIC + ";" + ListeLignesCerfa(LigneCerfaAnciensTaux);
  // The boxes of this list are taxed separately for each VAT code, because codes of different
  // rates may share them. The forms other than the CA3 have more boxes of that kind.
  if (!ca3) {
    parCode += ";" + ListeLignesCerfa(LigneCerfaTauxParticulier) + ";" + ListeLignesCerfa(LigneCerfaCessionsImmobilisations) + ";" +
               ListeLignesCerfa(LignesCerfaAutresOperationsImposables);
  }
  std::vector<TLigneSaisieHT> lignes;
  // The order matters: the loop below recognises a group by comparing neighbouring rows, so rows
  // of one box, then of one code, have to follow each other.
  for (TLigneSaisieHT& l : TSaisieHTTVA::Lire("REF_REPART, TVA_CODE, CODE"))
    if (!l.RefRepart.empty()) lignes.push_back(std::move(l));
  // Rows of a box are summed before its VAT is computed. Three codes with a base of 102 at 20 give
  // 306 and a VAT of 61, where rounding one by one would give 60. In a box of parCode a change of
  // code also closes the group.
  for (size_t i = 0; i < lignes.size();) {
    const std::string repart = lignes[i].RefRepart;
    const bool codeParCode = ReferenceDansListe(repart, parCode);
    Currency base;
    size_t j = i;
    while (j < lignes.size() && lignes[j].RefRepart == repart && (!codeParCode || lignes[j].CodeTVA == lignes[i].CodeTVA))
      base += lignes[j++].MtCalc;
    // The rate of the first row serves the whole group, so outside parCode the codes sharing a
    // distribution box must have the same rate.
    RepartirTVA(lignes[i].CodeTVA, repart, lignes[i].Taux, base);
    // The inner loop always takes row i itself, so j is past i and the loop moves on.
    i = j;
  }
  bloc.Valider();
}

// ---- Cumulative boxes, texts, instalments, paid-leave advance ------------------------------------------------------

void TRubriquesDeclarationTVA::CalculerRubriquesCumulees() {
  // Works on boxes already fed with exercise-to-date amounts: it adds or replaces through
  // AjouterMontantRubrique. Run twice on the same boxes, it would take the earlier returns off
  // twice.
  const TTypeTVA type = FContexte.TypeTVA;
  const bool ca3 = type == TTypeTVA::ttvaCA3;
  const int32_t assujetti = FContexte.AssujettiEntier();
  // Both kinds skip the deduction of earlier returns and the paid-leave part.
  const bool assujettiUnique = FContexte.Assujetti == TTypeTVAAssujetti::tta3310A ||
                               FContexte.Assujetti == TTypeTVAAssujetti::ttaUnique;
  const TDateTime debut = FContexte.DebutExercice();
  TTransactionEcriture bloc(BaseTempTVA());

  // 1. What the earlier returns declared, taken off the boxes that carry exercise-to-date amounts.
  if (!FContexte.Neant && !FContexte.AcompteCP && !assujettiUnique) {
    const std::string operations = ListeLignesCerfa(LignesCerfaOperations, type);
    const std::string deductibles = ListeLignesCerfa(LignesCerfaTVADeductible, type);
    const std::string credit = ListeLignesCerfa(LigneCerfaCreditAnterieur, type);
    const std::string imputer = ListeLignesCerfa(LignesCerfaSommesAImputer, type);
    const std::string tvaIC = ListeLignesCerfa(LigneCerfaTVAAcquisitionsIntracom);
    const std::string autres = tvaIC + ";" + (ca3 ? ListeLignesCerfa(LigneCerfa7C) + ";" + ListeLignesCerfa(LigneCerfa24) : std::string());
    // Same window as in CalculerSaisieHT: from the exercise's first month up to, but without, the
    // month of this return.
    std::unique_ptr<TKELQuery> q = RequeteDossier(Format(
        "SELECT LIGNE_CERFA_TVA.LCT_REF, SUM(LIGNE_CERFA_TVA.LCT_HT) AS SOMME_HT, SUM(LIGNE_CERFA_TVA.LCT_TVA) AS SOMME_TVA "
        "FROM LIGNE_CERFA_TVA INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE "
        "CERFA_TVA.CT_ASSUJETTI = %d AND (CERFA_TVA.CT_ANNEE * 100 + CERFA_TVA.CT_MOIS) >= %d AND (CERFA_TVA.CT_ANNEE * 100 "
        "+ CERFA_TVA.CT_MOIS) < %d GROUP BY LIGNE_CERFA_TVA.LCT_REF",
        assujetti, CleMois(debut), CleMois(FContexte.Annee, FContexte.Mois)));
    std::vector<std::tuple<std::string, Currency, Currency>> sommes;
    for (q->First(); !q->Eof(); q->Next())
      sommes.emplace_back(q->Fields()[0]->AsString(), MontantChampTVA(*q->Fields()[1]), MontantChampTVA(*q->Fields()[2]));
    q.reset();
    // Former CA3 codes of several returns may meet under one current code: each is taken off.
    for (const auto& [ref, ht, tva] : sommes) {
      const std::string converti = ca3 ? ConvertirLigneCA3(ref) : ref;
      // For a CA3 operations line only the base is deducted, under the converted code. The
      // deductible lines and the listed VAT boxes are compared under the code as stored and lose
      // both base and VAT. The credit and the amounts to impute are left out of the deductible
      // case.
      if (ca3 && ReferenceDansListe(converti, operations))
        AjouterMontantRubrique(converti, "", true, false, Currency(), -ht);
      else if (ReferenceDansListe(ref, deductibles) && !ReferenceDansListe(ref, credit) && !ReferenceDansListe(ref, imputer))
        AjouterMontantRubrique(ref, "", true, false, -tva, -ht);
      else if (ReferenceDansListe(ref, autres))
        AjouterMontantRubrique(ref, "", true, false, -tva, -ht);
    }
    // The credit box is not reduced by the earlier returns; it receives the carried amount here
    // instead. The text of credit serves as a box name, so it must be a single reference.
    if (FContexte.Report != Currency()) AjouterMontantRubrique(credit, "", true, false, FContexte.Report, Currency());
  }

  // 2, 3. Header texts, due day, nil return, single taxable person.
  std::vector<std::string> entete;
  ChargerEnteteDeclarationTVA(FContexte.Annee, FContexte.Mois, entete, true, FContexte.Groupe, false);
  for (const std::string& l : entete) {
    // Each header line reads "box=text". The cut is at the first '=', so "A=b=c" puts "b=c" in box
    // A; a line without '=' is skipped.
    const size_t p = l.find('=');
    if (p != std::string::npos) AjouterMontantRubrique(l.substr(0, p), l.substr(p + 1), true, true, Currency(), Currency());
  }
  AjouterMontantRubrique("JOUR", std::to_string(DataModuleBDDCommun().EnregDossier().DOS_JOUR_ECHEANCE_TVA), true, true,
                         Currency(), Currency());
  if (FContexte.Neant) AjouterMontantRubrique("NEANT", "X", true, true, Currency(), Currency());
  if (FContexte.Assujetti == TTypeTVAAssujetti::ttaUnique)
    AjouterMontantRubrique("AU", "X", true, true, Currency(), Currency());

  const TDateTime premierJour = EncodeDate(FContexte.Annee, FContexte.Mois, 1);
  // 4. The CA12 instalments and refund requests; the CA12A instalments.
  if (!ca3 && !FContexte.Neant && !FContexte.AcompteCP) {
    // When the exercise ends on or before the first day of the return's month, the return belongs
    // to the next one. With an end at 31/12/2023, a return of January 2024 starts from
    // DebutExerciceNPlus(1).
    const TDateTime exercice = FinExercice() > premierJour ? DebutExercice() : DebutExerciceNPlus(1);
    // The window is shifted back by one month at both ends. For an exercise opened on 01/01/2024
    // and a return of December 2024, it runs from 202312 to 202411, both included.
    const int32_t debutFenetre = CleMois(IncMonth(exercice, -1));
    const int32_t finFenetre = CleMois(IncMonth(premierJour, -1));
    // Gives the year and month of the instalment returns between two keys, both ends included,
    // unlike the windows above that stop before Fin. Ordre is placed as it stands in ORDER BY.
    const auto acomptes = [&](int32_t Debut, int32_t Fin, const std::string& Ordre) {
      std::vector<std::pair<int32_t, int32_t>> mois;
      std::unique_ptr<TKELQuery> q = RequeteDossier(
          Format("SELECT CT_ANNEE, CT_MOIS FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE AND (CT_ANNEE * 100 + CT_MOIS) >= %d AND "
                 "(CT_ANNEE * 100 + CT_MOIS) <= %d ORDER BY %s",
                 Debut, Fin, Ordre));
      for (q->First(); !q->Eof(); q->Next()) mois.emplace_back(q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger());
      return mois;
    };
    // Sums one box over the instalment returns of a month, so several returns of the same month
    // are added together.
    const auto boite = [&](int32_t Annee, int32_t Mois, const std::string& Ref) {
      std::unique_ptr<TKELQuery> q = RequeteDossier(
          Format("SELECT SUM(LIGNE_CERFA_TVA.LCT_TVA) FROM LIGNE_CERFA_TVA INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = "
                 "CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ACOMPTE = TRUE AND CERFA_TVA.CT_ANNEE = %d AND CERFA_TVA.CT_MOIS = %d "
                 "AND LIGNE_CERFA_TVA.LCT_REF = %s",
                 Annee, Mois, TexteSQLTVA(Ref)));
      return q->Eof() ? Currency() : MontantChampTVA(*q->Fields()[0]);
    };
    if (type == TTypeTVA::ttvaCA12) {
      std::unique_ptr<TMemTable> propres;
      // The assistant's own table is used when there is one; otherwise an equivalent is built from
      // the stored returns. propres owns that one and is declared outside the test, because lignes
      // points to it until the loop ends.
      TMemTable* lignes = FContexte.LignesAssistant;
      if (lignes == nullptr) lignes = (propres = LignesAcomptes()).get();
      const auto fenetre = acomptes(debutFenetre, finFenetre, "CT_ANNEE, CT_MOIS");
      for (size_t n = 0; n < fenetre.size() && n < 4; ++n) {
        // The box ACP1 to ACP4 follows the rank of the instalment in the window, while the year
        // and the tick below follow its month. If the window starts with an instalment of month 6,
        // it goes into ACP1 and into the CA12_ANJUIL and CA12_53J boxes.
        const auto [a, m] = fenetre[n];
        AjouterMontantRubrique(Format("ACP%d", static_cast<int>(n + 1)), "", true, true,
                               MontantAcompteDeclare(*lignes, a, m, 0), Currency());
        const char* annee = nullptr;
        const char* coche = nullptr;
        switch (m) {
          case 3: annee = "CA12_ANAVRIL", coche = "CA12_53A"; break;
          case 6: annee = "CA12_ANJUIL", coche = "CA12_53J"; break;
          case 9: annee = "CA12_ANOCT", coche = "CA12_53O"; break;
          case 11: annee = "CA12_ANDEC", coche = "CA12_53D"; break;
          // An instalment of another month still has its ACP amount, but neither year nor tick.
          default: break;
        }
        if (annee != nullptr) {
          AjouterMontantRubrique(annee, std::to_string(a), true, true, Currency(), Currency());
          AjouterMontantRubrique(coche, "X", true, true, Currency(), Currency());
        }
      }
      // The refund requests are searched up to the month of the return itself, one month further
      // than the instalments. Their amounts, from four months at most, add up in box 17.
      const auto demandes = acomptes(debutFenetre, CleMois(FContexte.Annee, FContexte.Mois), "CT_ANNEE, CT_MOIS DESC");
      for (size_t n = 0; n < demandes.size() && n < 4; ++n)
        AjouterMontantRubrique("17", "", true, true, boite(demandes[n].first, demandes[n].second, "3519_DDRBST"), Currency());
    } else {
      // This branch serves the form that is neither CA3 nor CA12, and looks from the start of the
      // context's exercise to the month of the return.
      const auto trimestres = acomptes(CleMois(debut), CleMois(FContexte.Annee, FContexte.Mois), "CT_ANNEE, CT_MOIS DESC");
      Currency b02, b03;
      for (size_t n = 0; n < trimestres.size() && n < 4; ++n) {
        b02 += boite(trimestres[n].first, trimestres[n].second, "02");
        b03 += boite(trimestres[n].first, trimestres[n].second, "03");
      }
      // The difference is made on the sums before the single call, so it is rounded once.
      AjouterMontantRubrique("25", "", true, true, b02 - b03, Currency());
    }
  }

  // 5. Member of a VAT group.
  if (ca3 && !FContexte.Neant && !FContexte.AcompteCP)
    AjouterMontantRubrique("GRP_MEMBRE", "", true, false, GroupeTVA() ? Currency::DepuisEntier(1) : Currency(), Currency());

  // 6. The paid-leave advance and its settlement the month after.
  if (!assujettiUnique) {
    // The month the paid-leave calculation is based on, both for the advance and for its
    // settlement.
    const int32_t precedent = FContexte.Mois - 1;
    bool regularisation = false;
    // A settlement is looked for in July and August only, and needs an ordinary return of the
    // preceding month, of the same taxable status and outside a group, marked CT_CP. It takes
    // precedence over the advance: with both, the advance branch is not entered.
    if (FContexte.Mois == 7 || FContexte.Mois == 8) {
      std::unique_ptr<TKELQuery> q = RequeteDossier(
          Format("SELECT CT_CP FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND CT_GROUPE = FALSE "
                 "AND CT_ASSUJETTI = %d",
                 FContexte.Annee, precedent, assujetti));
      regularisation = !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsBoolean();
    }
    if (regularisation) {
      TGenererAcompteCP cp;
      // Has to come before the reads of CreditARep27 and TotalAPayer32, which give the results of
      // this calculation.
      cp.CalculerAcompteCp(precedent, FContexte.Annee, assujetti);
      // Credit and amount due exclude each other, the credit being tested first. The amount
      // replaces what the box held, since Cumuler is false, and when neither is above 0 the boxes
      // stay as they are.
      if (cp.CreditARep27() > Currency()) AjouterMontantRubrique("22", "", false, false, cp.CreditARep27(), Currency());
      else if (cp.TotalAPayer32() > Currency()) AjouterMontantRubrique("2C", "", false, false, cp.TotalAPayer32(), Currency());
      AjouterMontantRubrique("COMMENT1", "Période de congés payés - Régularisation", true, true, Currency(), Currency());
    } else if (FContexte.AcompteCP) {
      TGenererAcompteCP cp;
      cp.CalculerAcompteCp(precedent, FContexte.Annee, assujetti);
      // A credit is taken whole, an amount due for 80 %: 1234 gives 987.20, which
      // AjouterMontantRubrique stores as 987 in box 5B.
      if (cp.CreditARep27() > Currency())
        AjouterMontantRubrique("22", "", false, false, cp.CreditARep27(), Currency());
      else if (cp.TotalAPayer32() > Currency())
        AjouterMontantRubrique("5B", "", false, false, Currency::DepuisDouble(cp.TotalAPayer32().EnDouble() * 0.8), Currency());
      std::string libelle;
      if (FContexte.Groupe) {
        // For a group the label is built with amounts at 0, whatever was calculated just above,
        // and goes into COR1 with its own pair of ticks.
        LibelleAcompteCongesPayes(precedent, FContexte.Annee, libelle, Currency(), Currency(), Currency());
        AjouterMontantRubrique("COR1", libelle, false, true, Currency(), Currency());
        AjouterMontantRubrique("COCHE_EXPG", "X", true, true, Currency(), Currency());
        AjouterMontantRubrique("COCHE_EXPG_CP", "X", true, true, Currency(), Currency());
      } else {
        // Box 5B is read back from TRegroupTVA, so the text quotes the rounded amount the return
        // really carries. This call has to stay after the box is written.
        LibelleAcompteCongesPayes(precedent, FContexte.Annee, libelle, TRegroupTVA::TVA("5B"), cp.CreditARep27(),
                                  cp.TotalAPayer32());
        AjouterMontantRubrique("COMMENT1", libelle, true, true, Currency(), Currency());
        AjouterMontantRubrique("COCHE_EXP", "X", true, true, Currency(), Currency());
        AjouterMontantRubrique("COCHE_EXP_CP", "X", true, true, Currency(), Currency());
      }
    }
  }
  bloc.Valider();
}

// ---- Tax office, vehicle taxes ---------------------------------------------------------------------------------

void TRubriquesDeclarationTVA::ChargerAdresseCDI() {
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  // Nothing is written unless the settings table is open and its field holds an identifier other
  // than "0", so the boxes keep their content.
  const TField* cdi = parametre != nullptr && parametre->Active() ? parametre->FindField("PAR_ID_CDI") : nullptr;
  if (cdi == nullptr || Trim(cdi->AsString()).empty() || Trim(cdi->AsString()) == "0") return;
  std::string nom, rue, complement, ville;
  LireAdresseCDI(nom, rue, complement, ville);
  const std::string lignes[] = {nom, rue, complement, ville};
  // The four boxes are written even when a part is empty, which clears a text left from before.
  for (int i = 0; i < 4; ++i) AjouterMontantRubrique(Format("DECL_ADR%d", i + 1), lignes[i], true, true, Currency(), Currency());
}

void TRubriquesDeclarationTVA::ChargerTaxesVehiculesTIC() {
  const TTypeTVA type = FContexte.TypeTVA;
  int af = 0, mf = 0, jf = 0;
  DecodeDate(FinExercice(), af, mf, jf);
  // The taxes are declared once a year: in December on a CA3, in the closing month of the exercise
  // on the other forms.
  if (type == TTypeTVA::ttvaCA3 ? FContexte.Mois != 12 : FContexte.Mois != mf) return;
  int ar = 0, mr = 0, jr = 0;
  DecodeDate(DatePassageRevision(), ar, mr, jr);
  // Compares year, then month, with the end of the current exercise. With an end at 31/12/2023 and
  // a revision date in 2024, the return of December 2024 passes both tests and reads EC_V10; the
  // return of December 2023 reads EC_V0.
  const bool apresExercice = FContexte.Annee > af || (FContexte.Annee == af && FContexte.Mois > mf);
  const char* colonne = FContexte.Annee >= ar && apresExercice ? "EC_V10" : "EC_V0";
  std::string codes;
  // A code needs an entry here and in BoitesTaxesVehicules to reach a box. Some codes of this
  // list, such as TVSVECO2, have no row there and their value is read without being used.
  for (const char* c : {"TVSVECO2", "TVSKMCO2", "TVSMTCO2", "TVSVEPF", "TVSKMPF", "TVSMTPF", "TVSVEWLTP", "TVSVEEDC",
                        "TVSVEEXO", "TVSMTEDC", "TVSVEEH", "TVSMTEPA", "TEVEINMI", "TVSVEEXOEDC", "TEVESUMI", "TEVEINEA",
                        "TEVESUEA", "TEVERQ", "TERRINMI", "TERRSUMI", "TERRINEA", "TERRSUEA", "TERRRQ", "TEMTINMI",
                        "TEMTSUMI", "TEMTINEA", "TEMTSUEA", "TEMTRQ"})
    codes += std::string(codes.empty() ? "" : ", ") + TexteSQLTVA(c);
  std::vector<std::pair<std::string, Currency>> valeurs;
  {
    std::unique_ptr<TKELQuery> q = RequeteDossier(Format("SELECT EC_CODE, %s FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND "
                                                         "EC_CODE IN (%s) ORDER BY EC_CODE",
                                                         colonne, codes));
    for (q->First(); !q->Eof(); q->Next()) valeurs.emplace_back(q->Fields()[0]->AsString(), MontantChampTVA(*q->Fields()[1]));
  }
  TTransactionEcriture bloc(BaseTempTVA());
  for (const auto& [code, valeur] : valeurs)
    for (const TBoiteTaxeVehicule& b : BoitesTaxesVehicules()) {
      if (code != b.Code) continue;
      const char* ref = type == TTypeTVA::ttvaCA3 ? b.CA3 : type == TTypeTVA::ttvaCA12 ? b.CA12 : b.CA12A;
      // The value is added to the box, so calling the method again on the same boxes would count
      // the taxes twice.
      if (std::string(ref) != "-") AjouterMontantRubrique(ref, "", true, false, valeur, Currency());
    }
  bloc.Valider();
}

// ---- The members' returns of the single taxable person -----------------------------------------------------------

void TRubriquesDeclarationTVA::RecupDecl3310MAU() {
  // Adds up the members' stored returns of the month box by box, then recomputes the VAT of the
  // boxes that have both a base and a VAT. That second pass needs the totals of all members, so it
  // stays outside the member loop.
  TPerimetreAUTVA perimetre;
  // The flag and the year are set before Charger, which loads the list of members.
  perimetre.GenerationDeclarationAssujettiUnique = true;
  perimetre.AnneeDeclaration = FContexte.Annee;
  perimetre.Charger();
  const TDateTime finMois = FContexte.DernierJourMois();
  // The rate of a box, as first met.
  std::map<std::string, Currency> taux;
  TTransactionEcriture bloc(BaseTempTVA());
  for (const TMembrePerimetreAU& m : perimetre.Membres()) {
    if (!TPerimetreAUTVA::MembreDeclaration(m, FContexte.Annee)) continue;
    if (!BaseExiste("D_COMPTA.MDB", m.Cabinet, m.Dossier)) continue;
    // When no separate base is handed back, the member is read through the open dossier's alias.
    // Otherwise the base is reached under one alias reused for each member, which is why it is
    // closed at the end of each turn.
    std::unique_ptr<TKELDataBase> autre = OuvrirBaseMembreAU(m, "DB_D_RECUP_3310MAU");
    const std::string alias = autre ? "DB_D_RECUP_3310MAU" : "DB_D_COMPTA";
    std::vector<std::tuple<std::string, Currency, Currency>> lignes;
    {
      // Only ordinary returns of CT_ASSUJETTI 1 are taken, and only lines where at least one
      // amount is not 0.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          alias, Format("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_HT, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA INNER "
                        "JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ANNEE = %d "
                        "AND CERFA_TVA.CT_MOIS = %d AND CERFA_TVA.CT_ACOMPTE = FALSE AND CERFA_TVA.CT_ASSUJETTI = 1 AND "
                        "(LIGNE_CERFA_TVA.LCT_HT <> 0 OR LIGNE_CERFA_TVA.LCT_TVA <> 0) ORDER BY LIGNE_CERFA_TVA.LCT_CODE",
                        FContexte.Annee, FContexte.Mois));
      for (q->First(); !q->Eof(); q->Next())
        lignes.emplace_back(q->Fields()[0]->AsString(), MontantChampTVA(*q->Fields()[1]), MontantChampTVA(*q->Fields()[2]));
    }
    for (const auto& [ref, ht, tva] : lignes) {
      AjouterMontantRubrique(ref, "", true, false, tva, ht);
      // A rate is looked up only for a line having both amounts, and once per box: the first
      // member where it is found decides for all. When nothing is found the box is not recorded,
      // so a later member can still supply the rate.
      if (ht == Currency() || tva == Currency() || taux.count(ref) != 0) continue;
      // The box is matched with the collected column of the member's own VAT codes, keeping those
      // without a validity date or still valid at the end of the month.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          alias, "SELECT TVA_TAUX FROM TVA WHERE TVA_CA3_COL = " + TexteSQLTVA(ref) +
                     " AND ((TVA_DATE_VALIDITE IS NULL) OR (TVA_DATE_VALIDITE >= " + DateSQLTVA(finMois) + "))");
      if (!q->Eof()) taux.emplace(ref, MontantChampTVA(*q->Fields()[0]));
    }
    if (autre) autre->Close();
  }
  // Each box with a base and a VAT gets the VAT of its summed base at the rate first met.
  for (const TBoiteRegroup& b : TRegroupTVA::Toutes()) {
    // Two members with a base of 102 at 20 each bring 20, so 40 in the box; the VAT of the summed
    // base of 204 is 41, and that is what stays. A box with only one of the two amounts keeps its
    // plain sum.
    if (b.HT == Currency() || b.TVA == Currency()) continue;
    const auto t = taux.find(b.Ref);
    if (t == taux.end()) {
      // Without a known rate the box keeps the sum of the members' VAT, the message goes to the
      // context, and the other boxes are still treated.
      FContexte.AjouterErreur(Format(
          "La référence CA3 collectée \"%s\" est introuvable dans le paramétrage des codes de TVA !", b.Ref));
      continue;
    }
    TRegroupTVA::EcrireTVA(b.Ref, TVAUnites(b.HT, t->second));
  }
  bloc.Valider();
}

// ---- The VAT boxes from the typed bases --------------------------------------------------------------------------

Currency TVATronqueeCentimes(Currency Montant, Currency Taux) {
  // Montant x Taux is the VAT in cents; read to a millionth first so that 6803.5 stays 6803.5 before the cut.
  const double centimes = std::round(Montant.EnDouble() * Taux.EnDouble() * 1e6) / 1e6;
  // The cut goes towards zero: 340.175 at 20 is 6803.5 cents and gives 68.03, and the same
  // negative amount gives -68.03.
  return Currency::DepuisDouble(std::trunc(centimes) / 100);
}

void TRubriquesDeclarationTVA::RecalculerTVADepuisHT(const std::set<std::string>* Remises) {
  // Groups the operations rows by VAT code and rate date, and rebuilds the collected boxes from
  // their bases. Imports and intra-community acquisitions have their VAT summed row by row on the
  // way. The reset comes first, because the CA3 boxes are then built by adding to what they hold.
  const TTypeTVA type = FContexte.TypeTVA;
  const bool ca3 = type == TTypeTVA::ttvaCA3;
  const std::string brute = ListeLignesCerfa(LignesCerfaTVABrute, type);
  std::string aReverser, provisionnel;
  LigneCerfaTVAAReverser(aReverser, type);
  LigneCerfaRemboursementProvisionnel(provisionnel, type);
  TTransactionEcriture bloc(BaseTempTVA());
  // 1. The gross VAT boxes start again from 0.
  const auto Remise = [Remises](const std::string& Champ, const std::string& Ref) {
    // Without a set every amount is reset. With one, an amount is reset only if listed as field
    // and box, for example "TVA;14".
    return Remises == nullptr || Remises->count(Champ + ";" + Ref) != 0;
  };
  for (const TBoiteRegroup& b : TRegroupTVA::Toutes()) {
    // Boxes outside the gross VAT list, and the box of VAT to pay back, are left as they stand.
    if (!ReferenceDansListe(b.Ref, brute) || ReferenceDansListe(b.Ref, aReverser)) continue;
    // On a CA3 base and VAT are both rebuilt below, so both are cleared. The other forms lose only
    // the VAT: fermer reads their stored base to compute it again.
    if (ca3)
      TRegroupTVA::Ecrire(b.Ref, b.Texte, Remise("HT", b.Ref) ? Currency() : b.HT, Remise("TVA", b.Ref) ? Currency() : b.TVA);
    else if (!ReferenceDansListe(b.Ref, provisionnel) && Remise("TVA", b.Ref))
      TRegroupTVA::EcrireTVA(b.Ref, Currency());
  }
  const std::string operations = ListeLignesCerfa(LignesCerfaOperations, type);
  const std::string acquisitionsIC = ListeLignesCerfa(LignesCerfaAcquisitionsIntracom);
  const std::string importations = ca3 ? ListeLignesCerfa(LignesCerfaImportations) : std::string();
  const std::string boiteIC = ListeLignesCerfa(LigneCerfaTVAAcquisitionsIntracom);
  // On the forms other than the CA3, these boxes may gather codes of different rates, so each
  // group adds its own VAT instead of applying one rate to the whole base.
  const std::string parGroupe = ListeLignesCerfa(LigneCerfaCessionsImmobilisations) + ";" + ListeLignesCerfa(LigneCerfaAnciensTaux) +
                                ";" + ListeLignesCerfa(LigneCerfaTauxParticulier) + ";" +
                                ListeLignesCerfa(LignesCerfaAutresOperationsImposables);
  const std::string anciensTaux = ListeLignesCerfa(LigneCerfaAnciensTaux);
  // These totals run over all groups, not within one, since several codes can feed the same box.
  Currency totalIC, totalImport, base14, tva14;
  std::set<std::string> boites35A46;

  struct TGroupe {
    std::string Code;
    TDateTime Date = 0;
    double Taux = 0;
    Currency Base;
  };
  // Ends a group of rows sharing a code and a rate date, and sends its base to the collected box
  // set for the code at that date. A code without such a box writes nothing here.
  const auto fermer = [&](const TGroupe& g) {
    std::string col, ded;
    LireColonnesCerfa(g.Code, g.Date, col, ded);
    if (col.empty()) return;
    // g.Taux is a fraction, 0.20 for 20 %: a base of 1234 gives 246.80, kept as 247.
    const Currency tvaGroupe = Currency::DepuisEntier(KELFormater::Arrondi(g.Base.EnDouble() * g.Taux));
    if (!ca3) {
      // The row loop fills this box from VAT cut to the cent; writing it here would replace that
      // sum.
      if (col == boiteIC) return;
      if (ReferenceDansListe(col, parGroupe))
        TRegroupTVA::EcrireTVA(col, TRegroupTVA::TVA(col) + tvaGroupe);
      else
        TRegroupTVA::EcrireTVA(col, Currency::DepuisEntier(KELFormater::Arrondi(TRegroupTVA::HT(col).EnDouble() * g.Taux)));
      return;
    }
    // The first group to reach a box of this range replaces its content, and the next ones add to
    // it; boites35A46 remembers which were met. Box 14 takes the sum of all of them after the last
    // group.
    if (EstLigneCerfa35A46(col)) {
      base14 += g.Base;
      tva14 += tvaGroupe;
      if (boites35A46.insert(col).second) {
        TRegroupTVA::EcrireHT(col, g.Base);
        TRegroupTVA::EcrireTVA(col, tvaGroupe);
      } else {
        TRegroupTVA::Cumuler(col, g.Base, tvaGroupe);
      }
      return;
    }
    const Currency ht = TRegroupTVA::HT(col) + g.Base;
    TRegroupTVA::EcrireHT(col, ht);
    // For an ordinary box the VAT is taken on the whole base gathered so far. Two groups of 102 at
    // 20 give 20, then 41 on 204, not 40. The former-rates box adds the VAT of each group, because
    // its groups may differ in rate.
    TRegroupTVA::EcrireTVA(col, ReferenceDansListe(col, anciensTaux)
                                    ? TRegroupTVA::TVA(col) + tvaGroupe
                                    : Currency::DepuisEntier(KELFormater::Arrondi(ht.EnDouble() * g.Taux)));
  };

  bool ouvert = false;
  TGroupe g;
  // Sorted by code because a group ends as soon as the code or the date changes from one row to
  // the next.
  for (const TLigneSaisieHT& l : TSaisieHTTVA::Lire("TVA_CODE")) {
    if (!ReferenceDansListe(l.Ref, operations)) continue;
    // A row without a rate date takes the last day of the return's month, so it joins the rows
    // dated that day.
    const TDateTime date = l.DateTaux != 0 ? l.DateTaux : FContexte.DernierJourMois();
    if (!ouvert || l.CodeTVA != g.Code || date != g.Date) {
      if (ouvert) fermer(g);
      g = TGroupe();
      g.Code = l.CodeTVA;
      g.Date = date;
      Currency taux;
      // When no rate is found the group counts at 0: its base is still added, with no VAT.
      g.Taux = LireTauxTVA(l.CodeTVA, taux, date) ? taux.EnDouble() / 100 : 0;
      ouvert = true;
    }
    const Currency montant = l.Montant();
    g.Base += montant;
    const bool ic = ReferenceDansListe(l.Ref, acquisitionsIC);
    if (ic || ReferenceDansListe(l.Ref, importations)) {
      // The VAT is cut to the cent for each row, and only the running total is rounded to units.
      // The box is rewritten at each row, so the last one leaves the complete total. The rate is
      // turned back into a percentage for this call.
      const Currency tva = TVATronqueeCentimes(montant, Currency::DepuisDouble(g.Taux * 100));
      if (ic) {
        totalIC += tva;
        TRegroupTVA::EcrireTVA(boiteIC, ArrondiUnites(totalIC));
      } else {
        totalImport += tva;
        TRegroupTVA::EcrireTVA(ListeLignesCerfa(LigneCerfa7C), ArrondiUnites(totalImport));
        TRegroupTVA::EcrireTVA(ListeLignesCerfa(LigneCerfa24), ArrondiUnites(totalImport));
        // From 2022 on, box 24 carries the VAT alone: its base is set to 0 and its text kept.
        if (FContexte.Annee > 2021) TRegroupTVA::Ecrire("24", TRegroupTVA::Texte("24"), Currency(), ArrondiUnites(totalImport));
      }
    }
  }
  // No change of code follows the last rows, so their group is closed here; without this its base
  // would reach no box.
  if (ouvert) fermer(g);
  // With no base in the boxes 35 to 46, box 14 is not written and keeps what the reset left in it.
  if (base14 != Currency()) {
    TRegroupTVA::EcrireHT("14", base14);
    TRegroupTVA::EcrireTVA("14", tva14);
  }
  bloc.Valider();
}

}  // namespace kel
