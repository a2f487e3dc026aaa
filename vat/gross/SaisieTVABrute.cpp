// What the gross VAT entry works on (see SaisieTVABrute.h).
#include "vat/gross/SaisieTVABrute.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Packs a date into a sortable month key, so March 2024 gives 202403. Keys compare in calendar
// order and split back with / 100 and % 100, but subtracting two does not give a number of months.
int32_t MoisSaisieBrute(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return a * 100 + m;
}

bool DeclarationRetenueBrute(const TPeriodeDeclarationTVA& D) { return !D.Acompte && !D.Groupe && D.Assujetti < 2; }

// The name goes into the SQL text as it is, so it must stay one of these two fixed identifiers.
// Any side other than receipts gets the payments column.
const char* ColonneOptionBrute(TTypeTVAEncaissDecaiss Cote) {
  return Cote == TTypeTVAEncaissDecaiss::tedEncaissement ? "CT_SAISIE_ENC" : "CT_SAISIE_DEC";
}

// The day the carried rows hang on: the day after the exercise's end when Limite lies after it, else the first day.
TDateTime DateReportBrute(TDateTime Limite) {
  const TDateTime fin = FinExercice();
  // The comparison is strict: with an exercise ending on 31/12/2024, a limit of that very day
  // still gives the first day of the exercise, and 01/01/2025 is the first limit to give the day
  // after the end.
  return fin < Limite ? fin + 1 : DebutExercice();
}

}  // namespace

std::vector<TMoisTVABrute> MoisSaisieTVABrute(int32_t AnneeDecl, int32_t MoisDecl) {
  const int32_t decl = AnneeDecl * 100 + MoisDecl;
  const int32_t debut = MoisSaisieBrute(DebutExercice()), fin = MoisSaisieBrute(FinExercice()), apres = MoisSaisieBrute(FinExercice() + 1);
  std::vector<TMoisTVABrute> mois;
  for (const TPeriodeDeclarationTVA& d : LirePeriodesDeclarationsTVA()) {
    if (!DeclarationRetenueBrute(d)) continue;
    const int32_t m = d.Annee * 100 + d.Mois;
    // For the exercise 202401 to 202412, declaring 202502 shows the months from 202501 on,
    // declaring 202312 shows those up to 202401, and declaring 202405 shows the twelve months
    // between. When the exercise ends in mid-month, apres equals fin and the closing month also
    // shows in the first case.
    const bool montre = decl > fin ? m >= apres : decl < debut ? m <= debut : m >= debut && m <= fin;
    const TMoisTVABrute t{d.Annee, d.Mois};
    // A month may have both a kind 0 and a kind 1 return. Only its first occurrence is kept, which
    // preserves the order of the read.
    if (montre && std::find(mois.begin(), mois.end(), t) == mois.end()) mois.push_back(t);
  }
  return mois;
}

std::string LibelleMoisTVABrute(const TMoisTVABrute& Mois) { return Format("%.2d/%.4d", Mois.Mois, Mois.Annee); }

int32_t CodeCerfaTVABrute(int32_t Annee, int32_t Mois) {
  int32_t code = 0;
  for (const TPeriodeDeclarationTVA& d : LirePeriodesDeclarationsTVA()) {
    if (d.Annee != Annee || d.Mois != Mois || d.Acompte || d.Groupe) continue;
    if (d.Assujetti == 0) return d.CtCode;
    // A kind 1 return is only a fallback: the search goes on, since a kind 0 return of the same
    // month may follow and wins.
    if (d.Assujetti == 1 && code == 0) code = d.CtCode;
  }
  return code;
}

int32_t OuvrirReportTVABrute(int32_t AnneeDecl, int32_t MoisDecl, TTypeTVA& Regime) {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateReportBrute(EncodeDate(AnneeDecl, MoisDecl, 1)), a, m, j);
  int32_t code = CodeCerfaTVABrute(a, m);
  if (code == 0) {
    // The flags and kind 0 written here are those CodeCerfaTVABrute looks for first, so the lookup
    // by month that follows can find the new row and give its code.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) "
                               "VALUES (%d, %d, FALSE, FALSE, 0, %s)",
                               a, m, KELValSQLJet::Instance().Texte(Trim(RegimeDossier()))));
    code = CodeCerfaTVABrute(a, m);
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT CT_DOS_REG FROM CERFA_TVA WHERE CT_CODE = %d", code));
  q->First();
  // No row, a null and a blank regime all end as an empty string, which selects the dossier's own
  // form below.
  const std::string regime = q->Eof() || q->Fields()[0]->IsNull() ? std::string() : Trim(q->Fields()[0]->AsString());
  Regime = regime.empty() ? TypeTVADossier() : TypeTVARegime(regime);
  return code;
}

int32_t ReporterDusExercicePrecedentTVA(int32_t AnneeDecl, int32_t MoisDecl) {
  const TDateTime reference = DateReportBrute(EncodeDate(AnneeDecl, MoisDecl, DaysInAMonth(AnneeDecl, MoisDecl)));
  const int32_t moisReference = MoisSaisieBrute(reference);
  const std::vector<TPeriodeDeclarationTVA> declarations = LirePeriodesDeclarationsTVA();
  const std::vector<TDusTVA> dus = LireDusTVA();
  // This makes a second call harmless: once carried rows hang on a return of the reference month
  // or later, nothing is copied again and the result is 0.
  for (const TDusTVA& d : dus) {
    if (!d.ReportEx) continue;
    for (const TPeriodeDeclarationTVA& p : declarations)
      if (p.CtCode == d.CtCode && !p.Groupe && p.Assujetti < 2 && p.Annee * 100 + p.Mois >= moisReference) return 0;
  }
  const int32_t ouverture = CodeCerfaTVABrute(moisReference / 100, moisReference % 100);
  // Unlike OuvrirReportTVABrute, this method does not make the opening return. That one has to
  // exist beforehand, or no row is carried.
  if (ouverture == 0) return 0;
  // The returns are read in year and month order: the last one before the opening month is the previous
  // exercise's last.
  int32_t source = 0;
  for (const TPeriodeDeclarationTVA& p : declarations)
    if (DeclarationRetenueBrute(p) && p.Annee * 100 + p.Mois < moisReference) source = p.CtCode;
  if (source == 0) return 0;
  int32_t copiees = 0;
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (const TDusTVA& d : dus) {
    // Rows that were themselves carried onto the source return are copied too, as ReportEx is not
    // tested. The loop runs over the list read before the writes, so it never meets its own
    // copies.
    if (d.CtCode != source) continue;
    TDusTVA copie = d;
    // The code is reset so that the copy is stored as a new row. With the source's code kept,
    // EnregistrerDusTVA would change the previous exercise's row instead.
    copie.Code = 0, copie.CtCode = ouverture, copie.ReportEx = true;
    EnregistrerDusTVA(copie);
    ++copiees;
  }
  bloc.Valider();
  return copiees;
}

std::vector<TANouveauTVA> LireANouveauTVA(TDateTime DateTaux) {
  std::vector<TANouveauTVA> soldes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE, SUM(LIGNE_ECRITURE.LE_CRE_PIV) - SUM(LIGNE_ECRITURE.LE_DEB_PIV) AS SOLDE_CPT FROM "
      "(LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
      "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE (JOURNAL.JNL_NATURE = 0) AND ((LIGNE_ECRITURE.CPT_CODE LIKE \"4457%\") OR "
      "(LIGNE_ECRITURE.CPT_CODE LIKE \"4452%\")) GROUP BY JOURNAL.JNL_NATURE, LIGNE_ECRITURE.CPT_CODE ORDER BY "
      "LIGNE_ECRITURE.CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TANouveauTVA s;
    s.Compte = q->Fields()[0]->AsString();
    s.Solde = q->Fields()[1]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[1]->AsFloat());
    s.CodeTVA = CodeTVACompteTVA(s.Compte);
    // A rate that cannot be read is forced to zero, which also keeps the division below from
    // running.
    if (!s.CodeTVA.empty() && !LireTauxTVA(s.CodeTVA, s.Taux, DateTaux)) s.Taux = Currency();
    // The base is worked back from the VAT: a balance of 200 at 20 % gives 1 000 before tax and 1
    // 200 with it. At a zero rate HT stays 0 and TTC equals the balance.
    if (s.Taux != Currency()) s.HT = KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(s.Solde.EnDouble() * 100 / s.Taux.EnDouble()));
    s.TTC = s.Solde + s.HT;
    soldes.push_back(std::move(s));
  }
  return soldes;
}

TReportTVABrute TotaliserReportTVABrute(const std::vector<TDusTVA>& Dus, const std::vector<TRegulTVA>& Reguls,
                                        int32_t CtCodeOuverture, TDateTime DateDefaut,
                                        const std::vector<TANouveauTVA>& ANouveau) {
  TReportTVABrute r;
  r.Dus = TotaliserDusTVA(DusDeLaDeclaration(Dus, CtCodeOuverture, true), DateDefaut);
  // Taken by subtraction rather than from the rate, so that base and VAT add up exactly to the
  // total: 1 000.00 less 166.67 gives 833.33.
  r.DusHT = r.Dus.General - r.Dus.TVA;
  for (const TRegulTVA& c : RegulsDeLaDeclaration(Reguls, CtCodeOuverture, true)) {
    const TMontantsTVABrute m{c.TTC, c.MontantHT, c.TVA(TauxLigneTVA(c.CodeTVA, c.DateTaux, DateDefaut))};
    r.Reguls += m;
    // Other carried corrections, such as "AAE", count in Reguls only and so never reach the
    // general totals or the gap.
    if (c.Regularisation()) r.Regularisations += m;
  }
  r.GeneralHT = r.DusHT + r.Regularisations.HT;
  r.GeneralTVA = r.Dus.TVA + r.Regularisations.TVA;
  for (const TANouveauTVA& s : ANouveau) r.ANouveauHT += s.HT, r.ANouveauTVA += s.Solde;
  // Positive when the carried rows hold more VAT than the opening balances: 166.67 due plus 200
  // regularised against a balance of 350 leaves 16.67.
  r.Ecart = r.GeneralTVA - r.ANouveauTVA;
  return r;
}

bool OptionSaisieTVABrute(int32_t CtCode, TTypeTVAEncaissDecaiss Cote) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT %s FROM CERFA_TVA WHERE CT_CODE = %d", ColonneOptionBrute(Cote), CtCode));
  q->First();
  return !q->Eof() && !q->Fields()[0]->IsNull() && q->Fields()[0]->AsString() == "O";
}

void EcrireOptionSaisieTVABrute(int32_t CtCode, TTypeTVAEncaissDecaiss Cote, bool Valeur) {
  // A null option already reads as false, so writing false leaves it null rather than storing "N".
  if (OptionSaisieTVABrute(CtCode, Cote) == Valeur) return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET %s = %s WHERE CT_CODE = %d", ColonneOptionBrute(Cote),
                                            Valeur ? "\"O\"" : "\"N\"", CtCode));
}

void EnregistrerSaisieEncaissementsTVABrute(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois,
                                            const TTotauxEncaissementsTVA& Totaux) {
  const int32_t code = CodeCerfaTVABrute(Annee, Mois);
  if (code == 0) throw EGestion("Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  const bool enc = Cote == TTypeTVAEncaissDecaiss::tedEncaissement;
  const auto m = [](Currency M) { return KELValSQL::Monnaie(M); };
  // Both statements take the three amounts and then the code, in that order, because they share
  // one argument list. The totals replace the stored ones, so entering them again does not add up.
  KELBdd::ExecuterSQL(
      "DB_D_COMPTA",
      Format(enc ? "UPDATE CERFA_TVA SET CT_CUM_CA_HT_ENC_SAISIE = %s, CT_CUM_CA_TVA_ENC_SAISIE = %s, "
                   "CT_CUM_CA_TVA_IC_ENC_SAISIE = %s WHERE CT_CODE = %d"
                 : "UPDATE CERFA_TVA SET CT_CUM_F_HT_DEC_SAISIE = %s, CT_CUM_F_TVA_DEC_SAISIE = %s, "
                   "CT_CUM_F_TVA_IC_DEC_SAISIE = %s WHERE CT_CODE = %d",
             m(Totaux.HT), m(Totaux.TVA), m(Totaux.TVAIntraCom), code));
}

}  // namespace kel
