// The security's figures and provision (see ProvisionVMP.h).
#include "yearend/holdings/ProvisionVMP.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/holdings/VMP.h"

namespace kel {

namespace {

// Works out a security's provision from its register lines, its stored price and its opening
// provision, and writes the result back to the VMP row. ChiffresVMP gathers the inputs through
// TVMP and MtDotationReprise, then hands them to CalculProvisionVMP, which is pure arithmetic;
// CalculerProvision stores what comes out. The price follows its own path: DernierCoursLignes
// proposes one, DecisionCours says what to do with it, and EnregistrerCours stores it, so it must
// be stored before the figures are computed to count in them. Dates are cut to the day before they
// enter the SQL.
std::string DateSqlProvision(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

}  // namespace

// With M = T = 1000, P = 800 and R = 0 the need is 200. An opening provision of 50 gives an
// allowance of 150, one of 300 gives a reversal of 100, and both close at 200.
TProvisionVMP CalculProvisionVMP(Currency M, Currency P, Currency T, Currency R, Currency V, Currency O) {
  TProvisionVMP p;
  const Currency a = M - P;
  // The portfolio is worth more than the purchases cost. The closing provision can still be above
  // 0 here, when earlier disposals leave the latent gain V negative.
  if (a < Currency()) {
    p.Reprise = -a;
    if (V >= Currency()) {
      p.Cloture = Currency();
      p.Reprise = O > Currency() ? O : Currency();
    } else {
      // With M = 1000, P = 1100, V = -50 and O = 150 the reversal is 100 and 50 stays provided.
      // With O = 80 nothing stays.
      p.Cloture = p.Reprise < O ? O - p.Reprise : Currency();
    }
  } else {
    const Currency besoin = T + R - P;
    if (besoin <= Currency()) {
      p.Cloture = Currency();
      p.Reprise = O > Currency() ? O : Currency();
    } else if (besoin > O) {
      p.Dotation = besoin - O;
      p.Cloture = besoin;
    } else {
      // Also reached when the need equals the opening provision: the reversal is then 0 and DotRep
      // ends at 0.
      p.Reprise = O - besoin;
      p.Cloture = besoin;
    }
  }
  // The reversal of the negative V case may exceed the opening provision, so it is capped here: a
  // reversal of 100 against an opening 80 stores -80. Reprise itself keeps the 100.
  p.DotRep = p.Reprise > Currency() ? -std::min(p.Reprise, O) : p.Dotation;
  return p;
}

Currency MtDotationReprise(int32_t CodeVMP) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT LGN_VMP_QTE, LGN_VMP_MONTANT FROM LIGNE_VMP WHERE ((VMP_CODE = %d) AND (LGN_VMP_MODE = "
                              "\"A\")) AND (LGN_VMP_DATE <= %s) ORDER BY LGN_VMP_DATE ",
                              CodeVMP, DateSqlProvision(DateRevision()).c_str()));
  Currency total;
  for (q->First(); !q->Eof(); q->Next()) {
    const double qte = q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsFloat();
    const Currency montant = q->Fields()[1]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[1]->AsFloat());
    // Going through the unit price is what drops a purchase without shares: 500 for 0 shares has
    // price 0 and adds 0, where a Sum of the amounts would add 500.
    total += Currency::DepuisDouble(qte * TVMP::PrixUnitaire(montant, qte));
  }
  return total;
}

TChiffresVMP ChiffresVMP(int32_t CodeVMP) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT VMP_COURS, VMP_PROV_OUV FROM VMP WHERE VMP_CODE = %d", CodeVMP));
  q->First();
  if (q->Eof()) throw EGestion(Format("La valeur mobilière de placement %d n'a pas été trouvée !", CodeVMP));
  const double cours = q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsFloat();
  TChiffresVMP c;
  c.ProvOuverture = q->Fields()[1]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[1]->AsFloat());
  // Releases the VMP row's query before the calls below open their own.
  q.reset();
  c.NbTitres = TVMP::NbrTitre(CodeVMP);
  c.Portefeuille = KELFormater::ArrondiDecimal(c.NbTitres * cours, 5);
  c.TotalSituation = TVMP::MAJTotalMontant(CodeVMP, true);
  c.PlusMoinsValue = TVMP::CalculPlusMoinsValue(CodeVMP);
  const Currency p = Currency::DepuisDouble(c.Portefeuille);
  c.SoldeTheorique = c.TotalSituation + c.PlusMoinsValue;
  c.ValeurLatente = p - c.SoldeTheorique;
  c.CoutAchat = KELFormater::ArrondiMonnetaire(MtDotationReprise(CodeVMP));
  // The argument order matters: five of the six values share the type Currency with the sixth, so
  // a swap would compile unnoticed.
  c.Provision = CalculProvisionVMP(c.CoutAchat, p, c.TotalSituation, c.PlusMoinsValue, c.ValeurLatente, c.ProvOuverture);
  // Shown on the card only; the provision above rests on the total bounded by the revision date.
  c.TotalCloture = TVMP::MAJTotalMontant(CodeVMP, false);
  return c;
}

TChiffresVMP CalculerProvision(int32_t CodeVMP) {
  // Computed before the write block opens, so an unknown security raises its exception with no
  // transaction started.
  const TChiffresVMP c = ChiffresVMP(CodeVMP);
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE VMP SET VMP_PROV_CLOT = %s WHERE (VMP_CODE = %d)",
                                              KELValSQL::Monnaie(c.Provision.Cloture).c_str(), CodeVMP));
  // Writes back the value just read, which turns an empty opening provision into a stored 0.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE VMP SET VMP_PROV_OUV = %s WHERE (VMP_CODE = %d)",
                                              KELValSQL::Monnaie(c.ProvOuverture).c_str(), CodeVMP));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE VMP SET VMP_DOT_REP = %s WHERE (VMP_CODE = %d)",
                                              KELValSQL::Monnaie(c.Provision.DotRep).c_str(), CodeVMP));
  transaction.Valider();
  return c;
}

// Neither the mode nor the revision date is filtered, so a disposal or a later line can supply the
// price. Date and Prix are left untouched when the result is false.
bool DernierCoursLignes(int32_t CodeVMP, TDateTime& Date, double& Prix) {
  // Every group of the grouped form holds one line (the line code is among its keys): the plain ordered read.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT LGN_VMP_DATE, LGN_VMP_QTE, LGN_VMP_MONTANT FROM LIGNE_VMP WHERE (VMP_CODE = %d) "
                              "ORDER BY LGN_VMP_DATE DESC, LGN_VMP_CODE DESC",
                              CodeVMP));
  q->First();
  if (q->Eof()) return false;
  Date = q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsDateTime();
  // A quantity below 0.00005 rounds to 0, and the price then comes out as 0.
  const double qte = q->Fields()[1]->IsNull() ? 0 : KELFormater::ArrondiDecimal(q->Fields()[1]->AsFloat(), 4);
  const Currency montant = q->Fields()[2]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[2]->AsFloat());
  Prix = TVMP::PrixUnitaire(montant, qte);
  return true;
}

TMajCours DecisionCours(TDateTime DateCours, double Cours, TDateTime DateLigne, double Prix) {
  if (DateCours == 0) return TMajCours::Enregistrer;
  if (std::floor(DateLigne) > std::floor(DateCours)) return TMajCours::DemanderDate;
  // On the same day only a difference visible at 4 decimals counts: 12.34561 and 12.34564 are
  // taken as equal. A line older than the price date changes nothing.
  if (std::floor(DateLigne) == std::floor(DateCours) &&
      KELFormater::ArrondiDecimal(Cours, 4) != KELFormater::ArrondiDecimal(Prix, 4))
    return TMajCours::DemanderCours;
  return TMajCours::Aucune;
}

void EnregistrerCours(int32_t CodeVMP, TDateTime Date, double Prix) {
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("UPDATE VMP SET VMP_DATE = %s WHERE (VMP_CODE = %d)", DateSqlProvision(Date).c_str(), CodeVMP));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE VMP SET VMP_COURS = %s WHERE (VMP_CODE = %d)",
                                              KELValSQL::Double(KELFormater::ArrondiDecimal(Prix, 5)).c_str(), CodeVMP));
  transaction.Valider();
}

// The checks stop at the first failure, so their order decides which column gets the focus when
// several are wrong.
TControleLigneVMP ControlerLigneVMP(const std::string& Type, TDateTime Date, Currency Montant, double Qte,
                                    const std::string& Mode) {
  if (Type == "E") {
    if (Qte == 0) return {"La quantité doit-être différente de 0 ", 5};
    return {};
  }
  if (Date == 0) return {"La date est incorrecte !", 0};
  if (Montant == Currency()) return {"Le montant doit-être différent de 0 !", 4};
  if (Qte == 0) return {"La quantité doit-être différente de 0 !", 5};
  if (Mode != "A" && Mode != "C") return {"Le mode de gestion des VMP est soit \"A - Achat\" ou \"C - Cession\" !", 3};
  return {};
}

bool ColonneModifiableVMP(const std::string& Type, int Colonne) { return Type != "E" || Colonne == 5; }

}  // namespace kel
