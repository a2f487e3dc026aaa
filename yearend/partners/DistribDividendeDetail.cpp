// The dividend distribution window's rules (see DistribDividendeDetail.h).
#include "yearend/partners/DistribDividendeDetail.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

int32_t CodeDistributionDividende(TDateTime DateDecision, Currency MontantDistrib) {
  const TDateTime jour = std::floor(DateDecision);
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_CODE, DIV_DECISION FROM DIVIDENDE ORDER BY DIV_CODE");
    for (; !q->Eof(); q->Next()) {
      if (q->FieldByName("DIV_DECISION").IsNull() || std::floor(q->FieldByName("DIV_DECISION").AsDateTime()) != jour) continue;
      const int32_t code = q->FieldByName("DIV_CODE").AsInteger();
      auto u = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE DIVIDENDE SET DIV_MONTANT = :M WHERE DIV_CODE = :C", false);
      u->ParamByName("M").SetAsFloat(MontantDistrib.EnDouble());
      u->ParamByName("C").SetAsInteger(code);
      u->ExecSQL();
      return code;
    }
  }
  int32_t code = 1;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(DIV_CODE) AS M FROM DIVIDENDE");
    if (!q->Eof() && !q->FieldByName("M").IsNull()) code = q->FieldByName("M").AsInteger() + 1;
  }
  const Currency actions = LireValeurExtraComptable("SNBACTIONS", 0, 0);
  auto ins = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      actions == MontantNonRenseigne
          ? "INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT_ICC, DIV_MONTANT) VALUES (:C, :D, :I, :M)"
          : "INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT_ICC, DIV_MONTANT, DIV_NBPART) VALUES (:C, :D, :I, :M, :N)",
      false);
  ins->ParamByName("C").SetAsInteger(code);
  ins->ParamByName("D").SetAsDateTime(jour);
  ins->ParamByName("I").SetAsDateTime(jour);
  ins->ParamByName("M").SetAsFloat(MontantDistrib.EnDouble());
  if (actions != MontantNonRenseigne) ins->ParamByName("N").SetAsFloat(actions.EnDouble());
  ins->ExecSQL();
  return code;
}

Currency TotalAttribueDistribution(int32_t DivCode) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT LD_MT_ZERO, LD_MT_SAISI, LD_NBPART, DIV_MONTANT, DIV_NBPART FROM LIGNE_DIVIDENDE INNER JOIN "
                                "DIVIDENDE ON LIGNE_DIVIDENDE.DIV_CODE = DIVIDENDE.DIV_CODE WHERE LIGNE_DIVIDENDE.DIV_CODE = :C",
                                false);
  q->ParamByName("C").SetAsInteger(DivCode);
  q->Open();
  Currency total;
  const auto reel = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0.0 : q->FieldByName(C).AsFloat(); };
  for (; !q->Eof(); q->Next()) {
    if (!q->FieldByName("LD_MT_ZERO").IsNull() && q->FieldByName("LD_MT_ZERO").AsBoolean()) continue;
    double mt = reel("LD_MT_SAISI");
    if (mt == 0) {
      const double montant = reel("DIV_MONTANT"), parts = reel("DIV_NBPART");
      mt = montant == 0 || parts == 0 ? 0 : KELFormater::ArrondiMonnetaire(montant / parts * reel("LD_NBPART")).EnDouble();
    }
    total = KELFormater::ArrondiMonnetaire(total + Currency::DepuisDouble(mt));
  }
  return total;
}

std::vector<std::string> DatesPaiementDistributions() {
  std::vector<std::string> v;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_PAIEMENT FROM DIVIDENDE");
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("DIV_PAIEMENT").IsNull()) v.push_back(KELFormater::Date(q->FieldByName("DIV_PAIEMENT").AsDateTime()));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::string ControlerDatePaiementDistribution(const std::string& Texte, const std::string& AvantModif,
                                              const std::vector<std::string>& DatesPaiement) {
  if (Trim(Texte).empty()) return "La date de paiement doit être renseignée !";
  if (Texte != AvantModif && std::find(DatesPaiement.begin(), DatesPaiement.end(), Texte) != DatesPaiement.end())
    return "Il existe déjà une distribution de dividendes avec cette date de paiement !";
  return std::string();
}

std::string DatePaiementApresDecision(const std::string& Decision, const std::string& Paiement,
                                      const std::vector<std::string>& DatesPaiement, std::string& Message) {
  Message.clear();
  if (Trim(Decision).empty()) {
    Message = "La date de décision doit être renseignée !";
    return Paiement;
  }
  if (Trim(Paiement).empty() && std::find(DatesPaiement.begin(), DatesPaiement.end(), Decision) == DatesPaiement.end())
    return Decision;
  return Paiement;
}

}  // namespace kel
