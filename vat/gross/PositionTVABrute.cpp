// The gross VAT position of a month (see PositionTVABrute.h).
#include "vat/gross/PositionTVABrute.h"

#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "vat/cashbasis/TVAEncaissements.h"
#include "vat/gross/DusRegulTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

Currency Arrondi(Currency M) { return KELFormater::ArrondiMonnetaire(M); }
// The result stays a Currency, so it compares and subtracts directly with the other amounts.
Currency Entier(Currency M) { return Currency::DepuisEntier(KELFormater::Arrondi(M.EnDouble())); }

// A NULL total counts as zero, so a return whose columns were never filled can still be used.
Currency MontantPosition(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// TTC split at the rate: HT and VAT rounded each.
TMontantsTVABrute Eclater(Currency TTC, Currency Taux) {
  // Both results come from the unrounded HT: 100 at 20 gives 83.333..., hence an HT of 83.33 and a
  // VAT of 16.67. The TTC is passed on as received.
  const double ht = DivisionSecurisee(TTC.EnDouble(), 1 + Taux.EnDouble() / 100);
  return {TTC, KELFormater::ArrondiMonnetaire(ht), KELFormater::ArrondiMonnetaire(TTC.EnDouble() - ht)};
}

}  // namespace

TTotauxEncaissementsTVA TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois,
                                                  const std::vector<TPeriodeDeclarationTVA>& Declarations) {
  // The returns are chosen first and the lines filtered by their code afterwards. Group returns
  // and those with Assujetti of 2 or more are left out, as they are for the corrections in
  // CalculerPositionTVABrute.
  std::set<int32_t> retenues;
  for (const TPeriodeDeclarationTVA& d : Declarations)
    if (d.Annee == Annee && d.Mois == Mois && !d.Groupe && d.Assujetti < 2) retenues.insert(d.CtCode);
  TTotauxEncaissementsTVA t;
  for (const TLigneEncDecTVA& l : LireLignesEncDecMois(Cote, Annee, Mois)) {
    if (retenues.count(l.CtCode) == 0) continue;
    // An intra-community amount contains no VAT, so it is itself the base and the tax is worked
    // out on top: 1000 at 20 adds 1000 to HT and 200 to both TVA and TVAIntraCom. An ordinary line
    // of 1200 at 20 is split into 1000 and 200.
    if (l.IntraCommunautaire) {
      const Currency tva = Arrondi(Currency::DepuisDouble(l.MtTTC.EnDouble() * l.Taux.EnDouble() / 100));
      t.HT += l.MtTTC, t.TVA += tva, t.TVAIntraCom += tva;
    } else {
      const TMontantsTVABrute m = Eclater(l.MtTTC, l.Taux);
      t.HT += m.HT, t.TVA += m.TVA;
    }
  }
  return t;
}

// Declaration must come in with a zero CtCode: the choice between returns and the result both rely
// on it to tell whether one was found.
bool LireDeclarationPositionTVA(int32_t Annee, int32_t Mois, TDeclarationPositionTVA& Declaration) {
  for (const TDeclarationTVABrute& d : LireDeclarationsTVABrute(Annee, Mois, Annee, Mois)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CT_ASSUJETTI, CT_CUM_CA_TVA_IC_ENC_SAISIE, CT_CUM_F_TVA_IC_DEC_SAISIE FROM CERFA_TVA "
                              "WHERE CT_CODE = %d",
                              d.CtCode));
    q->First();
    if (q->Eof()) continue;
    // NULL counts as kind 0, the preferred one.
    const int32_t genre = q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
    // Kind 0 first; a kind 1 return serves only when there is no kind 0 one.
    if (genre != 0 && Declaration.Colonnes.CtCode != 0) continue;
    Declaration.Colonnes = d;
    Declaration.CumCaTVAICEncSaisie = MontantPosition(*q->Fields()[1]);
    Declaration.CumFTVAICDecSaisie = MontantPosition(*q->Fields()[2]);
    // A kind 0 return replaces whatever was kept before and ends the search; among the other kinds
    // the first one found stays.
    if (genre == 0) break;
  }
  return Declaration.Colonnes.CtCode != 0;
}

namespace {

// Filtre is placed as it is after WHERE, so it must be a complete condition. The temporary table
// has to be filled for the month beforehand; with no matching line the totals are zero.
TTotauxDetailTVA SommeDetail(const std::string& Filtre) {
  TTotauxDetailTVA t;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT MONTANT, DETAIL_TVA FROM TMP_DETAIL_GEN_TVA WHERE " + Filtre);
  for (q->First(); !q->Eof(); q->Next()) {
    t.HT += MontantPosition(*q->Fields()[0]);
    t.TVA += MontantPosition(*q->Fields()[1]);
  }
  return t;
}

}  // namespace

TTotauxDetailTVA TotaliserDetailCollecteTVA(const std::string& Type) {
  // Only collected lines that carry an HT reference are summed.
  return SommeDetail("(REF_HT IS NOT NULL) AND (REF_HT <> \"\") AND (COLL_DEDUC = \"C\") AND (TYPE_TVA = " +
                     KELValSQLJet::Instance().Texte(Type) + ")");
}

TTotauxDetailTVA TotaliserDetailDeductibleTVA(const std::string& Type) {
  // A purchase line is "E" only when both TYPE_TVA and TYPE_TVA_FOUR are "E". An "E" line whose
  // supplier type is "D" falls in the other total, so no line is counted in both. Any Type other
  // than "E" returns the "D" total.
  if (Type == "E") return SommeDetail("(COLL_DEDUC = \"D\") AND (TYPE_TVA = \"E\") AND (TYPE_TVA_FOUR = \"E\")");
  return SommeDetail("(COLL_DEDUC = \"D\") AND ((TYPE_TVA = \"D\") OR ((TYPE_TVA = \"E\") AND (TYPE_TVA_FOUR = \"D\")))");
}

void EnregistrerCumulsDeclarationTVABrute(int32_t Annee, int32_t Mois, bool SaisieEncaissements, bool SaisieDecaissements,
                                          const TTotauxEncaissementsTVA& Encaissements,
                                          const TTotauxEncaissementsTVA& Decaissements) {
  const TTotauxDetailTVA d = TotaliserDetailCollecteTVA("D"), e = TotaliserDetailCollecteTVA("E");
  const TTotauxDetailTVA fd = TotaliserDetailDeductibleTVA("D"), fe = TotaliserDetailDeductibleTVA("E");
  TDeclarationPositionTVA declaration;
  // Stops before anything is written when the month has no usable return.
  if (!LireDeclarationPositionTVA(Annee, Mois, declaration))
    throw EGestion("Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  const TTotauxEncaissementsTVA zero;
  // Without separate entry, zeros replace whatever the entry columns held from an earlier run.
  const TTotauxEncaissementsTVA& enc = SaisieEncaissements ? Encaissements : zero;
  const TTotauxEncaissementsTVA& dec = SaisieDecaissements ? Decaissements : zero;
  // With separate entry, the "D" and "E" totals go to their own columns; without it, both go to
  // the first and the second is set to zero. For HT of 1000 and 400, that stores 1000 and 400, or
  // 1400 and 0. Purchases follow the same rule with their own flag.
  const TTotauxDetailTVA ca = SaisieEncaissements ? d : TTotauxDetailTVA{d.HT + e.HT, d.TVA + e.TVA};
  const TTotauxDetailTVA caEnc = SaisieEncaissements ? e : TTotauxDetailTVA{};
  const TTotauxDetailTVA f = SaisieDecaissements ? fd : TTotauxDetailTVA{fd.HT + fe.HT, fd.TVA + fe.TVA};
  const TTotauxDetailTVA fDec = SaisieDecaissements ? fe : TTotauxDetailTVA{};
  Currency dejaHT, dejaTVA, dejaHTDec, dejaTVADec;
  // The two calls differ in their last argument: 1 fills the amounts for CT_DEJA_DECL_HT and
  // CT_DEJA_DECL_TVA, 2 those for the matching _DEC columns.
  CumulerTVADeclaree(dejaHT, dejaTVA, Annee, Mois, 2, 1);
  CumulerTVADeclaree(dejaHTDec, dejaTVADec, Annee, Mois, 2, 2);
  const auto m = [](Currency M) { return KELValSQL::Monnaie(M); };
  // The arguments must follow the order of the SET list. The columns are replaced and not added
  // to, so running it again for the same month does not double them.
  KELBdd::ExecuterSQL(
      "DB_D_COMPTA",
      Format("UPDATE CERFA_TVA SET CT_CUM_CA_HT = %s, CT_CUM_CA_TVA = %s, CT_CUM_F_HT = %s, CT_CUM_F_TVA = %s, "
             "CT_CUM_CA_HT_ENC = %s, CT_CUM_CA_TVA_ENC = %s, CT_CUM_CA_HT_ENC_SAISIE = %s, CT_CUM_CA_TVA_ENC_SAISIE = %s, "
             "CT_CUM_CA_TVA_IC_ENC_SAISIE = %s, CT_CUM_F_HT_DEC = %s, CT_CUM_F_TVA_DEC = %s, CT_CUM_F_HT_DEC_SAISIE = %s, "
             "CT_CUM_F_TVA_DEC_SAISIE = %s, CT_CUM_F_TVA_IC_DEC_SAISIE = %s, CT_DEJA_DECL_HT = %s, CT_DEJA_DECL_TVA = %s, "
             "CT_DEJA_DECL_HT_DEC = %s, CT_DEJA_DECL_TVA_DEC = %s WHERE CT_CODE = %d",
             m(ca.HT), m(ca.TVA), m(f.HT), m(f.TVA), m(caEnc.HT), m(caEnc.TVA), m(enc.HT), m(enc.TVA), m(enc.TVAIntraCom),
             m(fDec.HT), m(fDec.TVA), m(dec.HT), m(dec.TVA), m(dec.TVAIntraCom), m(dejaHT), m(dejaTVA), m(dejaHTDec),
             m(dejaTVADec), declaration.Colonnes.CtCode));
}

TPositionTVABrute CalculerPositionTVABrute(const TEntreePositionTVABrute& E) {
  TPositionTVABrute p;
  const TDeclarationTVABrute& r = E.Declaration.Colonnes;
  // Turnover and purchases.
  if (E.EncaissementsAPart) {
    p.CADebits = MontantsHTTVA(r.CumCaHT, r.CumCaTVA);
    // The TTC leaves out the intra-community VAT, which is computed on the amount and not part of
    // it: an HT of 3000 and a VAT of 600, of which 200 intra-community, give 3400.
    p.CAEncaissements = {r.CumCaHTEncSaisie + r.CumCaTVAEncSaisie - E.Declaration.CumCaTVAICEncSaisie, r.CumCaHTEncSaisie,
                         r.CumCaTVAEncSaisie};
  } else {
    // Both column groups are added, so the result is the same whichever way
    // EnregistrerCumulsDeclarationTVABrute split them. CAEncaissements keeps its initial value.
    p.CADebits = MontantsHTTVA(r.CumCaHT + r.CumCaHTEnc, r.CumCaTVA + r.CumCaTVAEnc);
  }
  if (E.DecaissementsAPart) {
    p.AchatsDebits = MontantsHTTVA(r.CumFHT, r.CumFTVA);
    p.AchatsEncaissements = {r.CumFHTDecSaisie + r.CumFTVADecSaisie - E.Declaration.CumFTVAICDecSaisie, r.CumFHTDecSaisie,
                             r.CumFTVADecSaisie};
  } else {
    p.AchatsDebits = MontantsHTTVA(r.CumFHT + r.CumFHTDec, r.CumFTVA + r.CumFTVADec);
  }
  p.DejaDeclare = MontantsHTTVA(r.DejaDeclHT, r.DejaDeclTVA);
  p.DejaDeclareAchats = MontantsHTTVA(r.DejaDeclHTDec, r.DejaDeclTVADec);

  // Carried from the previous exercise: the corrections less the regularisations, the amounts due.
  for (const TRegulTVA& c : RegulsDeLaDeclaration(E.Reguls, E.CtCodeOuverture, true)) {
    // A carried "REGU" is an amount to be used up over the exercise; it enters the position
    // through the monthly rows summed in CumulCorrections.
    if (c.Regularisation()) continue;
    p.CorrectionsHorsRegul += {c.TTC, c.MontantHT, c.TVA(TauxLigneTVA(c.CodeTVA, c.DateTaux, E.DateReport))};
  }
  for (const TDusTVA& d : DusDeLaDeclaration(E.Dus, E.CtCodeOuverture, true)) {
    const Currency ttc = d.TTC(), tva = d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, E.DateReport));
    // HT is obtained by subtraction, so that HT and VAT add up exactly to the TTC.
    p.ReportDus += {ttc, ttc - tva, tva};
  }

  // The month's amounts due, at the rate of the first day of the month by default.
  const TDateTime premierJour = EncodeDate(E.Annee, E.Mois, 1);
  for (const TDusTVA& d : DusDeLaDeclaration(E.Dus, r.CtCode, false))
    p.DusFinMois += Eclater(d.TTC(), TauxLigneTVA(d.CodeTVA, d.DateTaux, premierJour));

  // The corrections of the exercise up to the month.
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExerciceDeDate(EncodeDate(E.Annee, E.Mois, DaysInAMonth(E.Annee, E.Mois))), a, m, j);
  const int32_t debut = a * 100 + m, fin = E.Annee * 100 + E.Mois;
  // E.Declarations must cover the returns of every non-carried correction in E.Reguls, even from
  // other exercises: the return is looked up before the month is tested, and a single one not
  // found stops the whole computation.
  for (const TRegulTVA& c : E.Reguls) {
    if (c.ReportEx) continue;
    const TPeriodeDeclarationTVA* d = nullptr;
    for (const TPeriodeDeclarationTVA& x : E.Declarations)
      if (x.CtCode == c.CtCode) d = &x;
    if (d == nullptr)
      throw EGestion("Une erreur est survenue, le CERFA déclaré dans la régularisation de la TVA est introuvable !");
    const int32_t mois = d->Annee * 100 + d->Mois;
    // The month itself is included here, unlike in RegulDejaEffectueeTVA: for an exercise opened
    // in January 2024 and the month of April, 202401 to 202404 count.
    if (mois < debut || mois > fin || d->Groupe || d->Assujetti >= 2) continue;
    p.CumulCorrections += {c.TTC, c.MontantHT, c.TVA(TauxLigneTVA(c.CodeTVA, c.DateTaux, premierJour))};
  }

  p.Total = p.CADebits;
  // SaisieEncaissements decides whether the receipts enter the total, whereas EncaissementsAPart
  // above only decided how they are laid out.
  if (E.SaisieEncaissements) p.Total += p.CAEncaissements;
  // Amounts due at the end of the previous exercise are added and those still due at the end of
  // the month removed: 5000 of debits, 800 carried and 1200 still due give 4600.
  p.Total += p.ReportDus;
  p.Total -= p.DusFinMois;
  p.Total += p.CumulCorrections;
  p.Total += p.CorrectionsHorsRegul;
  p.TotalAchats = p.AchatsDebits;
  // The purchase side has no amounts due and no corrections.
  if (E.SaisieDecaissements) p.TotalAchats += p.AchatsEncaissements;

  // Whole units alike on both sides: the TTC already declared is the total's, so that nothing is left for cents.
  if (E.SaisieEncaissements && Entier(p.Total.HT + p.Total.TVA) == Entier(p.DejaDeclare.HT + p.DejaDeclare.TVA))
    p.DejaDeclare.TTC = p.Total.TTC;
  // Each column is rounded on its own difference, so the TTC to declare may be a unit away from
  // the sum of HT and VAT.
  const auto aDeclarer = [](const TMontantsTVABrute& Total, const TMontantsTVABrute& Deja) {
    return TMontantsTVABrute{Entier(Total.TTC - Deja.TTC), Entier(Total.HT - Deja.HT), Entier(Total.TVA - Deja.TVA)};
  };
  // Has to come after the adjustment of DejaDeclare.TTC above, which it reads.
  p.ADeclarer = aDeclarer(p.Total, p.DejaDeclare);
  p.ADeclarerAchats = aDeclarer(p.TotalAchats, p.DejaDeclareAchats);
  return p;
}

}  // namespace kel
