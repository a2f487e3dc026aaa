/*
 * Reads, computes, checks and stores the rows of TRANSFERT_CHARGE for the entry window and the
 * print. Reading goes through LireRangee, which copies the stored columns, then
 * CalculerChargeMixte, which derives the shown amounts from them, the entries, the balance table
 * and the archive. The derived amounts are not written back to TRANSFERT_CHARGE. The current mode,
 * taken from RevisionApresFinExercice at each call, filters the lists and the bulk selection,
 * while functions given a code work on that row in either mode. The account checks return a
 * warning text, empty when accepted, and leave it to the caller to show it.
 */
#include "yearend/mixedcharges/SaisieChargesMixtes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& LitCm() { return KELValSQLJet::Instance(); }

std::string ConditionModeCm() { return "(TC_NP1 = " + LitCm().Booleen(RevisionApresFinExercice()) + ")"; }

// Year, month and day as one number, so 5 January 2024 gives 20240105 and comparing numbers
// compares dates.
int32_t AAAAMMJJCm(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test.
bool Commence(const std::string& S, const char* P) { return S.rfind(P, 0) == 0; }

// Null columns take the defaults of the structures: 0 for the numbers, 1 (percentage) for the
// calculation type, -1 for DaaId. The computed amounts stay at zero until CalculerChargeMixte
// runs.
TLigneChargeMixte LireRangee(TKELQuery& q) {
  TLigneChargeMixte l;
  const auto f = [&q](const char* C) { return q.FieldByName(C).IsNull() ? 0.0 : q.FieldByName(C).AsFloat(); };
  l.Code = q.FieldByName("TC_CODE").AsInteger();
  l.Charge.Lib = q.FieldByName("TC_LIB").AsString();
  l.Charge.CptCre = Trim(q.FieldByName("TC_CPT_CRE").AsString());
  l.Charge.CptOri = Trim(q.FieldByName("TC_CPT_ORI").AsString());
  l.Charge.TypeCalcul = q.FieldByName("TC_TYPE_CALCUL").IsNull() ? 1 : q.FieldByName("TC_TYPE_CALCUL").AsInteger();
  l.Charge.Qte = f("TC_QTE");
  l.Charge.PU = f("TC_PU");
  l.Charge.MtForce = f("TC_MT_FORCE");
  l.Charge.Pourcentage = f("TC_POURCENTAGE");
  l.Charge.TxTVA = f("TC_TX_TVA");
  l.Charge.MtTVAForce = f("TC_MT_TVA_FORCE");
  l.Selection = q.FieldByName("TC_SELECTION").AsBoolean();
  l.DocInclus = q.FieldByName("DOC_INCLUS_DA").AsBoolean();
  l.DaaId = q.FieldByName("DAA_ID").IsNull() ? -1 : q.FieldByName("DAA_ID").AsInteger();
  return l;
}

// A computed balance of the dossier's balance table (BAL_SOLDE_NM1, BAL_SOLDE_NM2); 0 for an account not there.
Currency SoldeBalance(const std::string& Compte, const char* Colonne) {
  if (Compte.empty()) return Currency();
  TKELTable* balance = DataModuleBDDCompta().TableBALANCE();
  if (balance == nullptr) return Currency();
  // Opened on first need; later calls find it active and only move its current record.
  if (!balance->Active()) balance->Open();
  if (!balance->Locate("CPT_CODE", {Variant(Compte)}, {})) return Currency();
  return balance->FieldByName(Colonne).AsCurrency();
}

}  // namespace

// The order matters: the origin balance serves as base for the HT, the HT for the VAT, and both
// for the TTC. Only Charge and Code are read and each shown amount is set anew, so it can be
// called again after a change to the row.
void CalculerChargeMixte(TLigneChargeMixte& L) {
  const TChargeMixte& c = L.Charge;
  L.MtOriN = Currency();
  // Without an origin account the balance stays 0, and a percentage row with no forced base then
  // comes to 0.
  if (!c.CptOri.empty()) {
    std::string cond = Format("((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) <= %d)", AAAAMMJJCm(DateRevision()));
    if (RevisionApresFinExercice())
      cond += Format(" AND ((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) > %d)", AAAAMMJJCm(FinExercice()));
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                       "LIGNE_ECRITURE.ECR_CODE WHERE " + cond + " AND ((ECR_REF IS NULL) OR (ECR_REF <> \"ORI_RCHM\")) AND (CPT_CODE LIKE " +
                           LitCm().Texte(c.CptOri) + ")");
    // A SUM without GROUP BY returns a row even when no line matches, with a null in it; hence the
    // null test besides Eof.
    if (!q->Eof() && !q->FieldByName("SOLDE").IsNull()) L.MtOriN = q->FieldByName("SOLDE").AsCurrency();
  }
  L.MtOriN1 = SoldeBalance(c.CptOri, "BAL_SOLDE_NM1");
  L.MtOriN2 = SoldeBalance(c.CptOri, "BAL_SOLDE_NM2");
  if (c.TypeCalcul == 1)
    L.MtHT = c.Pourcentage * (c.MtForce != 0 ? c.MtForce : L.MtOriN.EnDouble()) / 100;
  else
    L.MtHT = c.PU != 0 ? c.Qte * c.PU : 0;
  // Four decimals are kept for display: 3.333 % of 1000.01 is 33.3303333 and becomes 33.3303.
  L.MtHT = std::round(L.MtHT * 10000) / 10000;
  // The VAT is taken on the four-decimal HT. The forced amount counts only when the rate is 0.
  L.MtTVA = c.TxTVA == 0 ? KELFormater::ArrondiMonnetaire(c.MtTVAForce) : KELFormater::ArrondiMonnetaire(c.TxTVA * L.MtHT / 100);
  L.MtTTC = KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(L.MtHT) + L.MtTVA);
  L.MtHTN1 = Currency();
  const TDateTime finNM1 = FinExerciceNMoins(1);
  // A row not stored yet has Code 0 and so no archive; a dossier without a previous exercise has
  // no date to search by.
  if (finNM1 > 0 && L.Code > 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT TCA_MT_HT FROM TC_ARCHIVAGE WHERE (TC_CODE = %d) AND (TCA_ANNEE = %s)", L.Code,
                                LitCm().LaDate(finNM1)));
    if (!q->Eof() && !q->FieldByName("TCA_MT_HT").IsNull()) L.MtHTN1 = q->FieldByName("TCA_MT_HT").AsCurrency();
  }
}

// Fin is set before the other tests, so the caller can tell a missing exercise (Fin 0) from one
// where nothing was archived (Fin set, amounts 0).
THistoriqueChargeMixte LireHistoriqueChargeMixte(int32_t Code, int32_t i) {
  THistoriqueChargeMixte h;
  h.Fin = FinExerciceNMoins(i);
  if (h.Fin <= 0 || Code <= 0) return h;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TCA_MT_HT, TCA_TX_TVA FROM TC_ARCHIVAGE WHERE (TC_CODE = %d) AND (TCA_ANNEE = %s)", Code,
                              LitCm().LaDate(h.Fin)));
  if (q->Eof()) return h;
  if (!q->FieldByName("TCA_MT_HT").IsNull()) h.HT = q->FieldByName("TCA_MT_HT").AsFloat();
  // The archived rate is kept as text, with either decimal separator; a text that is no number reads 0.
  std::string taux = Trim(q->FieldByName("TCA_TX_TVA").AsString());
  // With the separator fixed to a point, "5,5" and "5.5" both read 5.5 whatever the system
  // settings.
  std::replace(taux.begin(), taux.end(), ',', '.');
  TFormatSettings point;
  point.DecimalSeparator = '.';
  if (!TryStrToFloat(taux, h.Taux, point)) h.Taux = 0;
  // Not rounded here: HT 200 at 5.5 gives a VAT of 11 and a TTC of 211.
  h.TVA = h.HT * h.Taux / 100;
  h.TTC = h.HT + h.TVA;
  return h;
}

std::vector<TLigneChargeMixte> LireChargesMixtes() {
  // Refreshed once before the loop, because CalculerChargeMixte looks up the N-1 and N-2 balances
  // in this table for each row.
  if (TKELTable* balance = DataModuleBDDCompta().TableBALANCE()) KELBdd::RafraichirTables({balance});
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TRANSFERT_CHARGE WHERE " + ConditionModeCm() + " ORDER BY TC_LIB, TC_CODE");
  std::vector<TLigneChargeMixte> lignes;
  for (; !q->Eof(); q->Next()) {
    lignes.push_back(LireRangee(*q));
    // Runs up to two queries per row, the origin balance and the archive, so the cost grows with
    // the number of rows.
    CalculerChargeMixte(lignes.back());
  }
  return lignes;
}

// Does not refresh the balance table, unlike LireChargesMixtes; N-1 and N-2 come from it as it
// stands.
TLigneChargeMixte LireChargeMixte(int32_t Code) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM TRANSFERT_CHARGE WHERE TC_CODE = %d", Code));
  if (q->Eof()) return TLigneChargeMixte();
  TLigneChargeMixte l = LireRangee(*q);
  CalculerChargeMixte(l);
  return l;
}

int32_t AjouterChargeMixte(const std::string& Libelle) {
  // Tested before any access to the database, so a refused label leaves no row behind.
  if (Trim(Libelle).empty()) throw EGestion("Le libellé doit être renseigné !");
  // TC_CODE is a plain integer of the structure: the next one, both modes counted.
  int32_t code = 1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(TC_CODE) AS DERNIER FROM TRANSFERT_CHARGE");
    // On an empty table MAX is null and the code stays 1. Codes 1, 2 and 7 give 8: gaps are not
    // filled.
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "TRANSFERT_CHARGE", "PrimaryKey", false, mcComplet);
  t->Open();
  KELBdd::AjouterEnreg(*t);
  t->FieldByName("TC_CODE").SetAsInteger(code);
  t->FieldByName("TC_LIB").SetAsString(UpperCase(Trim(Libelle)));
  // The new row is selected although it has no credit account yet; GenererEcritureChargesMixtes
  // passes over it until one is entered.
  t->FieldByName("TC_SELECTION").SetAsBoolean(true);
  t->FieldByName("TC_TYPE_CALCUL").SetAsInteger(1);
  t->FieldByName("TC_NP1").SetAsBoolean(RevisionApresFinExercice());
  t->FieldByName("DOC_INCLUS_DA").SetAsBoolean(false);
  t->FieldByName("DAA_ID").SetAsInteger(-1);
  // The amounts are written as 0 rather than left null.
  for (const char* c : {"TC_QTE", "TC_PU", "TC_MT_FORCE", "TC_POURCENTAGE", "TC_TX_TVA", "TC_MT_TVA_FORCE"}) t->FieldByName(c).SetAsFloat(0);
  t->Post();
  return code;
}

// TC_NP1 is not among the columns written, so a row stays in the mode it was created in. A code
// that matches no row changes nothing. L.Charge is not altered: after a save with a rate, the
// caller's copy may still hold the forced VAT that was stored as 0.
void EnregistrerChargeMixte(const TLigneChargeMixte& L) {
  const TChargeMixte& c = L.Charge;
  const KELValSQL& l = LitCm();
  KELBdd::ExecuterSQL(
      "DB_D_REVISION",
      Format("UPDATE TRANSFERT_CHARGE SET TC_LIB = %s, TC_CPT_CRE = %s, TC_CPT_ORI = %s, TC_TYPE_CALCUL = %d, TC_QTE = %s, TC_PU = %s, "
             "TC_MT_FORCE = %s, TC_POURCENTAGE = %s, TC_TX_TVA = %s, TC_MT_TVA_FORCE = %s, TC_SELECTION = %s, DOC_INCLUS_DA = %s, "
             "DAA_ID = %d WHERE TC_CODE = %d",
             l.Texte(c.Lib), l.Texte(c.CptCre), l.Texte(c.CptOri), c.TypeCalcul, KELValSQL::Double(c.Qte), KELValSQL::Double(c.PU),
             KELValSQL::Double(c.MtForce), KELValSQL::Double(c.Pourcentage), KELValSQL::Double(c.TxTVA),
             KELValSQL::Double(c.TxTVA != 0 ? 0 : c.MtTVAForce), l.Booleen(L.Selection), l.Booleen(L.DocInclus), L.DaaId, L.Code));
}

// Removes the row in either mode, without asking. Its TC_ARCHIVAGE rows are not touched here.
void SupprimerChargeMixte(int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM TRANSFERT_CHARGE WHERE TC_CODE = %d", Code));
}

bool BasculerSelectionChargeMixte(int32_t Code, std::string& Message) {
  // Cleared first so that false has two readings: with a text the selection was refused, without
  // one the code does not exist.
  Message.clear();
  TLigneChargeMixte l = LireChargeMixte(Code);
  if (l.Code == 0) return false;
  if (l.Charge.CptCre.empty() && !l.Selection) {
    Message = "Vous ne pouvez pas sélectionner une ligne sans compte créditeur !";
    return false;
  }
  // Writes the opposite of the state just read.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE TRANSFERT_CHARGE SET TC_SELECTION = %s WHERE TC_CODE = %d",
                                              LitCm().Booleen(!l.Selection && !l.Charge.CptCre.empty()), Code));
  return true;
}

bool SelectionnerToutesChargesMixtes() {
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TRANSFERT_CHARGE SET TC_SELECTION = TRUE WHERE " + ConditionModeCm() +
                                           " AND (TC_CPT_CRE IS NOT NULL) AND (TC_CPT_CRE <> \"\")");
  // Counts after the update the rows it had to pass over. A mode without rows counts 0 and returns
  // true.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT COUNT(*) AS NB FROM TRANSFERT_CHARGE WHERE " + ConditionModeCm() + " AND ((TC_CPT_CRE IS NULL) OR (TC_CPT_CRE = \"\"))");
  return q->Eof() || q->FieldByName("NB").AsInteger() == 0;
}

void DeselectionnerToutesChargesMixtes() {
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TRANSFERT_CHARGE SET TC_SELECTION = FALSE WHERE " + ConditionModeCm());
}

// True does not ensure that an entry can be generated, since the generation also asks for the
// current mode and a credit account.
bool ChargeMixteSelectionnee() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM TRANSFERT_CHARGE WHERE TC_SELECTION = TRUE");
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

// Tests prefixes only, not that the account exists: "606100" passes under both charts, "791000"
// only when NPC is false.
std::string ControleCompteOrigineChargeMixte(const std::string& Compte, bool NPC) {
  if (Compte.empty() || Commence(Compte, "6") || (!NPC && Commence(Compte, "791"))) return std::string();
  return "Vous devez saisir un compte de charge !";
}

std::string ControleCompteCrediteurChargeMixte(const std::string& Compte, const std::string& Origine, bool NPC) {
  const std::string message = NPC ? "Vous devez saisir le compte d'origine !" : "Vous devez saisir un compte 791 ou le compte d'origine !";
  // Must come before the comparison with Origine: with both empty they would be equal and the
  // missing account would pass.
  if (Compte.empty()) return message;
  if (Compte == Origine || (!NPC && Commence(Compte, "791"))) return std::string();
  return message;
}

// Taux keeps the caller's value when false is returned. The inner join gives no row for an unknown
// account or one without a VAT code.
bool TauxTVACompteChargeMixte(const std::string& Compte, double& Taux) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA.TVA_TAUX FROM TVA INNER JOIN COMPTE ON TVA.TVA_CODE = COMPTE.TVA_CODE WHERE COMPTE.CPT_CODE = " +
                         LitCm().Texte(Compte));
  if (q->Eof() || q->FieldByName("TVA_TAUX").IsNull()) return false;
  Taux = q->FieldByName("TVA_TAUX").AsFloat();
  return true;
}

std::string ControleFermetureChargeMixte(double MtTVAForce, double MtHT) {
  // Compared to the cent: a forced VAT equal to the HT amount passes.
  if (std::round(MtTVAForce * 100) > std::round(MtHT * 100)) return "Le montant de la TVA forcé ne peut pas être supérieur au montant HT.";
  if (MtTVAForce < 0) return "Le taux de TVA ne peut pas être négatif.";
  return std::string();
}

}  // namespace kel

namespace kel {

// Both bounds are included, and the comparison is that of std::string, character by character, not
// an alphabetical order of the language.
std::vector<TLigneChargeMixte> LireEditionChargesMixtes(const std::string& Debut, const std::string& Fin) {
  const std::string deb = UpperCase(Debut), fin = UpperCase(Fin);
  std::vector<TLigneChargeMixte> lignes;
  for (TLigneChargeMixte& l : LireChargesMixtes()) {
    const std::string lib = UpperCase(l.Charge.Lib);
    if (lib < deb || lib > fin) continue;
    // Rounded here so that the totals of the print add up the amounts it shows; VAT and TTC keep
    // the values already computed from the four-decimal HT.
    l.MtHT = KELFormater::ArrondiMonnetaire(l.MtHT).EnDouble();
    lignes.push_back(std::move(l));
  }
  // The sort must be stable: it compares the type alone and relies on the label order of
  // LireChargesMixtes inside each group. False sorts before true, which puts type 0 first.
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneChargeMixte& a, const TLigneChargeMixte& b) {
    return (a.Charge.TypeCalcul != 0) < (b.Charge.TypeCalcul != 0);
  });
  return lignes;
}

// Goes through LireChargesMixtes, so the amounts are computed as well, though only the labels are
// kept. A label used by two rows appears twice.
std::vector<std::string> LibellesChargesMixtes() {
  std::vector<std::string> l;
  for (const TLigneChargeMixte& c : LireChargesMixtes()) l.push_back(c.Charge.Lib);
  return l;
}

}  // namespace kel
