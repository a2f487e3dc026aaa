// The computation of the gross and deductible VAT of a return (see CalculTVABrute.h).
#include "vat/gross/CalculTVABrute.h"

#include <map>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// A NULL column counts as a zero amount, so the readers below can add and subtract fields without
// testing each one.
Currency MontantBrute(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

// The rates of one return's month, read once per code.
class TTauxMois {
public:
  // The date is fixed for the life of the object because the cache is keyed by code alone; another
  // month needs another object.
  explicit TTauxMois(TDateTime Date) : FDate(Date) {}
  Currency Taux(const std::string& Code) {
    auto it = FTaux.find(Code);
    if (it == FTaux.end()) {
      // Presence is tested by key, not by value, so a code whose rate is zero is also looked up
      // only once.
      Currency t;
      LireTauxTVA(Code, t, FDate);
      it = FTaux.emplace(Code, t).first;
    }
    return it->second;
  }

private:
  TDateTime FDate;
  std::map<std::string, Currency> FTaux;
};

// The pre-tax part of an amount incl. tax.
double HorsTaxe(Currency TTC, Currency Taux) { return DivisionSecurisee(TTC.EnDouble(), 1 + Taux.EnDouble() / 100); }

// TVA_CODE carries its table name because one caller joins DUS_TVA to CERFA_TVA. The trailing
// space matters: the FROM clause is appended directly.
const char* const ColonnesDus =
    "SELECT DUS_TVA.TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, DUT_ESC_NON_ECH, "
    "DUT_AVANCE_CLT, DUT_AUTRES ";

// Requete runs from FROM to the end of the WHERE clause; the column list and the ORDER BY are
// added here. Taux is shared between calls, so a code met in several lists costs one lookup.
std::vector<TDuClientTVA> LireDus(const std::string& Requete, TTauxMois& Taux) {
  std::vector<TDuClientTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", ColonnesDus + Requete + " ORDER BY DUT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TDuClientTVA d;
    d.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    d.Operation = q->FieldByName("DUT_OPERATION").AsString();
    d.Creance = MontantBrute(q->FieldByName("DUT_CREANCE"));
    d.CreanceDouteuse = MontantBrute(q->FieldByName("DUT_CREANCE_DOUT"));
    d.EffetARecevoir = MontantBrute(q->FieldByName("DUT_EFFET_A_REC"));
    d.EscompteNonEchu = MontantBrute(q->FieldByName("DUT_ESC_NON_ECH"));
    d.Autres = MontantBrute(q->FieldByName("DUT_AUTRES"));
    d.AvanceClient = MontantBrute(q->FieldByName("DUT_AVANCE_CLT"));
    // The rate is stored in the row so that Solde, TVA and the totals can be computed later
    // without the database.
    d.Taux = Taux.Taux(d.CodeTVA);
    lignes.push_back(std::move(d));
  }
  return lignes;
}

// Requete must bring in both REGUL_TVA and CERFA_TVA, even when it filters on one of them, since
// the sort uses the return's year and month.
std::vector<TCorrectionTVA> LireCorrections(const std::string& Requete, TTauxMois& Taux) {
  std::vector<TCorrectionTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT REGUL_TVA.TVA_CODE, RGT_MONTANT, RGT_TTC, RGT_OPERATION, RGT_LIB, RGT_TYPE " + Requete +
          " ORDER BY CT_ANNEE, CT_MOIS, RGT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TCorrectionTVA c;
    c.CodeTVA = q->FieldByName("TVA_CODE").AsString();
    c.MontantHT = MontantBrute(q->FieldByName("RGT_MONTANT"));
    c.TTC = MontantBrute(q->FieldByName("RGT_TTC"));
    c.Operation = q->FieldByName("RGT_OPERATION").AsString();
    c.Libelle = q->FieldByName("RGT_LIB").AsString();
    c.Type = q->FieldByName("RGT_TYPE").AsString();
    c.Taux = Taux.Taux(c.CodeTVA);
    lignes.push_back(std::move(c));
  }
  return lignes;
}

// Rounding is done row by row, so the totals equal the sum of the detail rows. Two balances of
// 10.00 at 20 % give 8.33 pre-tax and 1.67 VAT each, hence 16.66 and 3.34; rounding only the total
// of 20.00 would give 16.67 and 3.33.
TMontantsTVABrute SommeDus(const std::vector<TDuClientTVA>& Dus) {
  TMontantsTVABrute m;
  for (const TDuClientTVA& d : Dus) {
    const Currency solde = d.Solde();
    m.TTC += solde;
    m.HT += KELFormater::ArrondiMonnetaire(HorsTaxe(solde, d.Taux));
    m.TVA += d.TVA();
  }
  return m;
}

// TTC and HT are summed as stored, while the VAT is recomputed from each pre-tax amount and its
// rate. TTC is therefore not derived from the other two here.
TMontantsTVABrute SommeCorrections(const std::vector<TCorrectionTVA>& Corrections) {
  TMontantsTVABrute m;
  for (const TCorrectionTVA& c : Corrections) {
    m.TTC += c.TTC;
    m.HT += c.MontantHT;
    m.TVA += c.TVA();
  }
  return m;
}

}  // namespace

// The three amounts are added separately. TTC is not rebuilt from HT and TVA, which keeps the
// stored or rounded figures of each side.
TMontantsTVABrute& TMontantsTVABrute::operator+=(const TMontantsTVABrute& M) {
  TTC += M.TTC, HT += M.HT, TVA += M.TVA;
  return *this;
}

TMontantsTVABrute& TMontantsTVABrute::operator-=(const TMontantsTVABrute& M) {
  TTC -= M.TTC, HT -= M.HT, TVA -= M.TVA;
  return *this;
}

// The braces follow the declaration order of the fields: TTC, HT, TVA. Reordering them in the
// struct would silently swap amounts here.
TMontantsTVABrute MontantsHTTVA(Currency HT, Currency TVA) { return {HT + TVA, HT, TVA}; }

// The result is negative when the advances exceed the receivables: 500 of Creance and 100 of
// EffetARecevoir less 120 of AvanceClient give 480, but with an advance of 700 they give -100.
Currency TDuClientTVA::Solde() const {
  return Creance + CreanceDouteuse + EffetARecevoir + EscompteNonEchu + Autres - AvanceClient;
}

// The pre-tax part is left unrounded and only the difference is rounded. A balance of 120 at 20 %
// gives 120 - 100 = 20.
Currency TDuClientTVA::TVA() const {
  const Currency solde = Solde();
  return KELFormater::ArrondiMonnetaire(solde.EnDouble() - HorsTaxe(solde, Taux));
}

// TTC plays no part: 100 pre-tax at 5.5 % gives 5.50 whatever the stored amount incl. tax.
Currency TCorrectionTVA::TVA() const {
  return KELFormater::ArrondiMonnetaire(Taux.EnDouble() / 100 * MontantHT.EnDouble());
}

std::vector<TDeclarationTVABrute> LireDeclarationsTVABrute(int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                                           int32_t MoisFin) {
  // Year * 100 + month puts months in one increasing sequence, so a range may cross a year end:
  // November 2023 to February 2024 becomes 202311 to 202402. CT_CODE settles the order of returns
  // of the same month.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT CT_MOIS, CT_ANNEE, CT_CODE, CT_CUM_CA_HT, CT_CUM_CA_TVA, CT_DEJA_DECL_HT, CT_DEJA_DECL_TVA, CT_CUM_F_TVA, "
             "CT_CUM_CA_HT_ENC, CT_CUM_CA_TVA_ENC, CT_CUM_CA_HT_ENC_SAISIE, CT_CUM_CA_TVA_ENC_SAISIE, CT_CUM_F_HT, "
             "CT_CUM_F_HT_DEC, CT_CUM_F_TVA_DEC, CT_CUM_F_HT_DEC_SAISIE, CT_CUM_F_TVA_DEC_SAISIE, CT_DEJA_DECL_HT_DEC, "
             "CT_DEJA_DECL_TVA_DEC, CT_SAISIE_ENC, CT_SAISIE_DEC FROM CERFA_TVA WHERE (CT_ANNEE * 100 + CT_MOIS BETWEEN %d AND "
             "%d) AND (CT_ACOMPTE = FALSE) AND (CT_GROUPE = FALSE) AND (CT_ASSUJETTI < 2) ORDER BY CT_ANNEE, CT_MOIS, CT_CODE",
             AnneeDebut * 100 + MoisDebut, AnneeFin * 100 + MoisFin));
  std::vector<TDeclarationTVABrute> declarations;
  for (q->First(); !q->Eof(); q->Next()) {
    TDeclarationTVABrute d;
    d.CtCode = q->FieldByName("CT_CODE").AsInteger();
    d.Mois = q->FieldByName("CT_MOIS").AsInteger();
    d.Annee = q->FieldByName("CT_ANNEE").AsInteger();
    const auto m = [&q](const char* Champ) { return MontantBrute(q->FieldByName(Champ)); };
    d.CumCaHT = m("CT_CUM_CA_HT"), d.CumCaTVA = m("CT_CUM_CA_TVA");
    d.CumCaHTEnc = m("CT_CUM_CA_HT_ENC"), d.CumCaTVAEnc = m("CT_CUM_CA_TVA_ENC");
    d.CumCaHTEncSaisie = m("CT_CUM_CA_HT_ENC_SAISIE"), d.CumCaTVAEncSaisie = m("CT_CUM_CA_TVA_ENC_SAISIE");
    d.DejaDeclHT = m("CT_DEJA_DECL_HT"), d.DejaDeclTVA = m("CT_DEJA_DECL_TVA");
    d.CumFHT = m("CT_CUM_F_HT"), d.CumFTVA = m("CT_CUM_F_TVA");
    d.CumFHTDec = m("CT_CUM_F_HT_DEC"), d.CumFTVADec = m("CT_CUM_F_TVA_DEC");
    d.CumFHTDecSaisie = m("CT_CUM_F_HT_DEC_SAISIE"), d.CumFTVADecSaisie = m("CT_CUM_F_TVA_DEC_SAISIE");
    d.DejaDeclHTDec = m("CT_DEJA_DECL_HT_DEC"), d.DejaDeclTVADec = m("CT_DEJA_DECL_TVA_DEC");
    // Only the exact text "O" sets these flags. They decide in TotaliserTVABrute which cumulative
    // columns are used.
    d.SaisieEnc = q->FieldByName("CT_SAISIE_ENC").AsString() == "O";
    d.SaisieDec = q->FieldByName("CT_SAISIE_DEC").AsString() == "O";
    declarations.push_back(std::move(d));
  }
  return declarations;
}

TCalculTVABrute CalculerTVABrute(const TDeclarationTVABrute& Declaration) {
  TCalculTVABrute c;
  c.Declaration = Declaration;
  // One cache serves the four reads below. Rows carried from earlier returns thus also take the
  // rate in force on the first day of this return's month.
  TTauxMois taux(EncodeDate(Declaration.Annee, Declaration.Mois, 1));
  int32_t anneeEx = 0, moisEx = 0, jour = 0;
  // The exercise start does not come from the declaration passed in, so the same declaration can
  // give other rows under another exercise. Only its year and month are used.
  DecodeDate(DebutExercice(), anneeEx, moisEx, jour);
  // From the month of the exercise start to the return's month.
  const std::string periode = Format("(CERFA_TVA.CT_ANNEE * 100 + CERFA_TVA.CT_MOIS BETWEEN %d AND %d)", anneeEx * 100 + moisEx,
                                     Declaration.Annee * 100 + Declaration.Mois);
  // Carried dues are gathered from the returns of the whole period, not just from this one.
  c.DusReport = LireDus("FROM CERFA_TVA INNER JOIN DUS_TVA ON CERFA_TVA.CT_CODE = DUS_TVA.CT_CODE WHERE " + periode +
                            " AND (DUT_REPORT_EX = TRUE)",
                        taux);
  // Dues at the end of the month are a balance, not a flow: only this return's own rows count, and
  // adding those of earlier months would count receivables twice.
  c.Dus = LireDus(Format("FROM DUS_TVA WHERE (CT_CODE = %d) AND (DUT_REPORT_EX = FALSE)", Declaration.CtCode), taux);
  // A correction without type is no regularisation: it counts with the carried ones.
  c.CorrectionsReport = LireCorrections("FROM CERFA_TVA INNER JOIN REGUL_TVA ON CERFA_TVA.CT_CODE = REGUL_TVA.CT_CODE WHERE " +
                                            periode + " AND (RGT_REPORT_EX = TRUE) AND ((RGT_TYPE IS NULL) OR (RGT_TYPE <> \"REGU\"))",
                                        taux);
  // Unlike the dues, corrections accumulate over the period. No type is filtered out here, so
  // "REGU" rows are included.
  c.Corrections = LireCorrections("FROM REGUL_TVA INNER JOIN CERFA_TVA ON REGUL_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE " + periode +
                                      " AND (RGT_REPORT_EX = FALSE)",
                                  taux);
  // This comes last because the totals are built from the four lists just filled.
  TotaliserTVABrute(c);
  return c;
}

// Every total is assigned afresh before anything is added to it, so the function can be called
// again after the rows or the declaration change.
void TotaliserTVABrute(TCalculTVABrute& c) {
  const TDeclarationTVABrute& d = c.Declaration;
  c.ReportDus = SommeDus(c.DusReport);
  c.ReportCorrections = SommeCorrections(c.CorrectionsReport);
  c.DusClients = SommeDus(c.Dus);
  c.CumulCorrections = SommeCorrections(c.Corrections);
  // All three are cleared because only one branch below fills its own. The other amounts stay at
  // zero, which lets Total add the three without testing the flag again.
  c.ChiffreAffaires = c.ChiffreAffairesDebits = c.ChiffreAffairesEncaissements = {};
  if (d.SaisieEnc) {
    c.ChiffreAffairesDebits = MontantsHTTVA(d.CumCaHT, d.CumCaTVA);
    c.ChiffreAffairesEncaissements = MontantsHTTVA(d.CumCaHTEncSaisie, d.CumCaTVAEncSaisie);
  } else {
    // Without separate entry, the receipts come from the computed columns, not the SAISIE ones:
    // 1000 and 200 pre-tax give a single 1200.
    c.ChiffreAffaires = MontantsHTTVA(d.CumCaHT + d.CumCaHTEnc, d.CumCaTVA + d.CumCaTVAEnc);
  }
  c.Total = c.ReportDus;
  c.Total += c.ReportCorrections;
  c.Total += c.ChiffreAffaires;
  c.Total += c.ChiffreAffairesDebits;
  c.Total += c.ChiffreAffairesEncaissements;
  // Month-end dues are subtracted while the carried ones were added. With 100 carried, a turnover
  // of 1000, dues of 300 and no corrections, Total is 800; if 500 was already declared, 300
  // remains. The result may be negative.
  c.Total -= c.DusClients;
  c.Total += c.CumulCorrections;
  c.DejaDeclare = MontantsHTTVA(d.DejaDeclHT, d.DejaDeclTVA);
  c.ADeclarer = c.Total;
  c.ADeclarer -= c.DejaDeclare;

  // The deductible block follows the same pattern with its own flag, so receipts and payments can
  // be split independently. Neither dues nor corrections enter it.
  c.Fournisseurs = c.FournisseursDebits = c.FournisseursEncaissements = {};
  if (d.SaisieDec) {
    c.FournisseursDebits = MontantsHTTVA(d.CumFHT, d.CumFTVA);
    c.FournisseursEncaissements = MontantsHTTVA(d.CumFHTDecSaisie, d.CumFTVADecSaisie);
  } else {
    c.Fournisseurs = MontantsHTTVA(d.CumFHT + d.CumFHTDec, d.CumFTVA + d.CumFTVADec);
  }
  c.TotalDeductible = c.Fournisseurs;
  c.TotalDeductible += c.FournisseursDebits;
  c.TotalDeductible += c.FournisseursEncaissements;
  c.DejaDeclareDeductible = MontantsHTTVA(d.DejaDeclHTDec, d.DejaDeclTVADec);
  c.ADeclarerDeductible = c.TotalDeductible;
  c.ADeclarerDeductible -= c.DejaDeclareDeductible;
}

}  // namespace kel
