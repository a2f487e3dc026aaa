// The amounts of a dividend line (see CalculDividende.h).
#include "yearend/partners/CalculDividende.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Two precisions are needed: amounts go through R2 at two decimals, the social rate through R at
// four. 17.2 % is 0.172 and would become 0.17 at two decimals, giving 170.00 instead of 172.00 on
// 1,000.00.
double R(double V, int Decimales) { return KELFormater::ArrondiDecimal(V, Decimales); }
Currency R2(double V) { return Currency::DepuisDouble(R(V, 2)); }

// The columns read, the beneficiary's under the partner's names.
const char* const ColonnesLigne =
    "LIGNE_DIVIDENDE.LD_CODE, LIGNE_DIVIDENDE.USU_CODE, LIGNE_DIVIDENDE.LD_MT_ZERO, LIGNE_DIVIDENDE.LD_MT_RSI, "
    "LIGNE_DIVIDENDE.LD_MT_SAISI, LIGNE_DIVIDENDE.LD_MT_RSI_SAISI, LIGNE_DIVIDENDE.LD_RSI_ZERO, LIGNE_DIVIDENDE.LD_MT_ICC_SAISI, "
    "LIGNE_DIVIDENDE.LD_MT_ICC, LIGNE_DIVIDENDE.LD_ICC_ZERO, LIGNE_DIVIDENDE.LD_NBPART, DIVIDENDE.DIV_MONTANT, "
    "DIVIDENDE.DIV_NBPART, "
    "DIVIDENDE.DIV_PAIEMENT, DIVIDENDE.DIV_PRVT_SOCIAUX, ";

const std::string RequeteAssocies =
    std::string("SELECT ") + ColonnesLigne +
    "ASSOCIE.ASS_CODE AS B_CODE, ASSOCIE.ASS_NBPART AS B_NBPART, ASSOCIE.ASS_RETENU AS B_RETENU, ASSOCIE.ASS_RETTX AS B_RETTX, "
    "ASSOCIE.ASS_MORALE AS B_MORALE, ASSOCIE.ASS_PFU AS B_PFU, ASSOCIE.ASS_PFU_ICC AS B_PFU_ICC, ASSOCIE.ASS_RETENU_AUTRE AS "
    "B_RETENU_AUTRE, ASSOCIE.ASS_EXO_CSG_CRDS AS B_EXO FROM (LIGNE_DIVIDENDE INNER JOIN DIVIDENDE ON LIGNE_DIVIDENDE.DIV_CODE = "
    "DIVIDENDE.DIV_CODE) INNER JOIN ASSOCIE ON LIGNE_DIVIDENDE.ASS_CODE = ASSOCIE.ASS_CODE WHERE ((LIGNE_DIVIDENDE.USU_CODE = 0) "
    "OR "
    "(LIGNE_DIVIDENDE.USU_CODE IS NULL))";

// The filter completes the one of RequeteAssocies: in SQL a null USU_CODE does not satisfy "<> 0"
// and is taken there, so a line comes from one query at most. The inner joins leave out a line
// whose distribution or beneficiary is missing.
const std::string RequeteUsufruitiers =
    std::string("SELECT ") + ColonnesLigne +
    "USUFRUITIER.USU_CODE_NUPRO AS B_CODE, USUFRUITIER.USU_NBPART AS B_NBPART, USUFRUITIER.USU_RETENU AS B_RETENU, "
    "USUFRUITIER.USU_RETTX AS B_RETTX, USUFRUITIER.USU_MORALE AS B_MORALE, USUFRUITIER.USU_PFU AS B_PFU, USUFRUITIER.USU_PFU_ICC "
    "AS "
    "B_PFU_ICC, USUFRUITIER.USU_RETENU_AUTRE AS B_RETENU_AUTRE, USUFRUITIER.USU_EXO_CSG_CRDS AS B_EXO FROM (LIGNE_DIVIDENDE "
    "INNER JOIN "
    "DIVIDENDE ON LIGNE_DIVIDENDE.DIV_CODE = DIVIDENDE.DIV_CODE) INNER JOIN USUFRUITIER ON LIGNE_DIVIDENDE.USU_CODE = "
    "USUFRUITIER.USU_CODE WHERE (LIGNE_DIVIDENDE.USU_CODE <> 0)";

}  // namespace

Currency TauxDividendeLegal(int32_t AnneePaiement) {
  return AnneePaiement <= 2017 ? Currency::DepuisEntier(21) : Currency::DepuisDouble(12.8);
}
Currency TauxICCLegal(int32_t AnneePaiement) {
  return AnneePaiement <= 2017 ? Currency::DepuisEntier(24) : Currency::DepuisDouble(12.8);
}

Currency PartDividende(const TLigneDividendeCalcul& L) {
  if (L.MtZero) return Currency();
  // An entry of 0 counts as no entry, so entering 0 does not cancel the dividend: that takes the
  // flag tested first. PartICC and PartSSI follow the same order.
  if (L.MtSaisi != Currency()) return L.MtSaisi;
  if (L.DivNbPart == Currency()) return Currency();
  // Rounding comes last, on the line's amount and not on the price per share: 10,000.00 over 400
  // shares gives 750.00 for a line of 30 shares.
  return KELFormater::ArrondiMonnetaire(L.DivMontant.EnDouble() / L.DivNbPart.EnDouble() * L.LdNbPart);
}
Currency PartICC(const TLigneDividendeCalcul& L) {
  if (L.IccZero) return Currency();
  return L.MtIccSaisi != Currency() ? L.MtIccSaisi : L.MtIcc;
}
Currency PartSSI(const TLigneDividendeCalcul& L) {
  if (L.RsiZero) return Currency();
  return L.MtRsiSaisi != Currency() ? L.MtRsiSaisi : L.MtRsi;
}

bool CalculerMontants(const TLigneDividendeCalcul& L, TMontantsLigneDiv& M) {
  M = {};
  bool resultat = true;
  int a = 0, m = 0, j = 0;
  DecodeDate(L.DivPaiement, a, m, j);
  const double tauxDiv = TauxDividendeLegal(a).EnDouble();
  const double tauxIcc = TauxICCLegal(a).EnDouble();
  const double s = L.AssExoCsgCrds ? 0.075 : R(L.DivPrvtSociaux.EnDouble() / 100, 4);
  const Currency d = PartDividende(L), i = PartICC(L);
  M.MtBrut = d + i;
  // The SSI part is kept only against a gross amount, so a line with neither dividend nor interest
  // reports no SSI even when one is stored.
  if (M.MtBrut != Currency()) M.MtRSI = PartSSI(L);
  if (M.MtBrut == Currency() && !L.MtZero) resultat = false;
  // The dividend is either withheld here or put under the flat-rate levy further down, never both,
  // as AssPfu decides. AssRetenu 1 takes the legal rate of the payment year, 2 the beneficiary's
  // own: 1,000.00 at 15 gives 150.00.
  if (!L.AssPfu) {
    if (L.AssRetenu == 1) {
      M.MtSource = R2(d.EnDouble() * tauxDiv / 100);
      M.TxSource = TauxDividendeLegal(a);
    } else if (L.AssRetenu == 2) {
      M.MtSource = R2(d.EnDouble() * L.AssRetTx.EnDouble() / 100);
      M.TxSource = L.AssRetTx;
    }
  }
  // Interest is withheld at the legal interest rate whatever the non-zero AssRetenu, and TxSource
  // keeps the dividend's rate only.
  if (!L.AssPfuIcc && L.AssRetenu != 0) M.MtSource += R2(i.EnDouble() * tauxIcc / 100);
  // This must follow the withholding, because the amount decides and not AssRetenu: a beneficiary
  // withheld at a rate of 0 still comes under the social levies.
  if (!L.AssMorale && M.MtSource == Currency()) {
    if (L.AssRetenuAutre != 0) {
      M.MtSociaux = Currency();
    } else if (M.MtRSI == Currency()) {
      M.MtSociaux = R2(M.MtBrut.EnDouble() * s);
    } else {
      // The levies bear on what exceeds the SSI part: 1,000.00 gross with 300.00 of SSI leaves
      // 700.00, hence 120.40 at 17.2 %. An SSI part above the gross gives a base of 0, not a
      // negative levy. Without an SSI part MtSIE stays 0 and the whole gross is the base.
      M.MtSIE = M.MtBrut - M.MtRSI;
      if (M.MtSIE < Currency()) M.MtSIE = Currency();
      M.MtSociaux = R2(M.MtSIE.EnDouble() * s);
      if (M.MtSociaux != Currency()) resultat = true;
    }
  }
  if (L.AssPfu) M.MtLiberat = R2(d.EnDouble() * tauxDiv / 100);
  return resultat;
}

TCalculDividende::TCalculDividende() {
  for (const std::string& sql : {RequeteAssocies, RequeteUsufruitiers}) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql); !q->Eof(); q->Next()) {
      // A null column reads as 0, which PartDividende, PartICC and PartSSI take as "nothing
      // entered".
      const auto mt = [&q](const char* C) {
        TField& f = q->FieldByName(C);
        return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
      };
      const auto ent = [&q](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
      const auto bo = [&q](const char* C) { return !q->FieldByName(C).IsNull() && q->FieldByName(C).AsBoolean(); };
      TLigneDividendeCalcul l;
      l.LdCode = ent("LD_CODE");
      // For a usufructuary this is the bare owner's code, USU_CODE_NUPRO; UsuCode tells the two
      // kinds of line apart.
      l.AssCode = ent("B_CODE");
      l.UsuCode = ent("USU_CODE");
      l.MtZero = bo("LD_MT_ZERO");
      l.IccZero = bo("LD_ICC_ZERO");
      l.RsiZero = bo("LD_RSI_ZERO");
      l.MtSaisi = mt("LD_MT_SAISI");
      l.MtIcc = mt("LD_MT_ICC");
      l.MtIccSaisi = mt("LD_MT_ICC_SAISI");
      l.MtRsi = mt("LD_MT_RSI");
      l.MtRsiSaisi = mt("LD_MT_RSI_SAISI");
      l.DivMontant = mt("DIV_MONTANT");
      l.DivNbPart = mt("DIV_NBPART");
      l.DivPrvtSociaux = mt("DIV_PRVT_SOCIAUX");
      l.DivPaiement = q->FieldByName("DIV_PAIEMENT").IsNull() ? 0 : q->FieldByName("DIV_PAIEMENT").AsDateTime();
      l.LdNbPart = q->FieldByName("LD_NBPART").IsNull() ? 0 : q->FieldByName("LD_NBPART").AsFloat();
      l.AssNbPart = mt("B_NBPART");
      l.AssRetenu = ent("B_RETENU");
      l.AssRetenuAutre = ent("B_RETENU_AUTRE");
      l.AssRetTx = mt("B_RETTX");
      l.AssMorale = bo("B_MORALE");
      l.AssPfu = bo("B_PFU");
      l.AssPfuIcc = bo("B_PFU_ICC");
      l.AssExoCsgCrds = bo("B_EXO");
      FLignes[l.LdCode] = l;
    }
  }
}

// The pointer aims into FLignes, filled by the constructor alone, and holds as long as this object
// does. It is null for a line the joins left out, so test it first.
const TLigneDividendeCalcul* TCalculDividende::Ligne(int32_t CodeLigneDiv) const {
  const auto it = FLignes.find(CodeLigneDiv);
  return it == FLignes.end() ? nullptr : &it->second;
}

bool TCalculDividende::CalculerMontantLigneDiv(int32_t CodeLigneDiv, Currency& MtBrut, Currency& MtRSI, Currency& MtSIE,
                                               Currency& MtLiberat, Currency& MtSociaux, Currency& MtSource,
                                               Currency& TxSource) const {
  // The amounts pass through m, so each output is overwritten even for an unknown code. The result
  // alone does not tell such a code from a computed line; Ligne does.
  TMontantsLigneDiv m;
  bool r = true;
  if (const TLigneDividendeCalcul* l = Ligne(CodeLigneDiv)) r = CalculerMontants(*l, m);
  MtBrut = m.MtBrut;
  MtRSI = m.MtRSI;
  MtSIE = m.MtSIE;
  MtLiberat = m.MtLiberat;
  MtSociaux = m.MtSociaux;
  MtSource = m.MtSource;
  TxSource = m.TxSource;
  return r;
}

}  // namespace kel
