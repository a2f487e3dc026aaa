// The function-right steps (see EtapesDroitsFonctions.h).
#include "data/migration/EtapesDroitsFonctions.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/migration/EtapesSecurite.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"

namespace kel {

namespace {

// The profiles holding the right (every profile with a right when Fonction is empty), in code order.
std::vector<std::string> ProfilsDetenteurs(TKELDataBase& Base, const std::string& Fonction) {
  std::string requete = "SELECT DISTINCT SECU_CODE FROM SECURITE_FONCTION";
  if (!Fonction.empty()) requete += " WHERE FONC_CODE = " + EntreGuillemetsDoubles(Fonction);
  std::unique_ptr<TKELQuery> lus = KELBdd::CreerRequete(Base, requete + " ORDER BY SECU_CODE");
  std::vector<std::string> profils;
  for (; !lus->Eof(); lus->Next()) profils.push_back(lus->FieldByName("SECU_CODE").AsString());
  return profils;
}

void Accorder(TKELDataBase& Base, TKELTable& Droits, const TOctroiDroits& Octroi) {
  std::vector<std::string> profils = ProfilsDetenteurs(Base, Octroi.Detenus.empty() ? std::string() : Octroi.Detenus[0]);
  for (size_t i = 1; i < Octroi.Detenus.size(); ++i) {
    const std::vector<std::string> autres = ProfilsDetenteurs(Base, Octroi.Detenus[i]);
    std::erase_if(profils, [&](const std::string& p) { return std::find(autres.begin(), autres.end(), p) == autres.end(); });
  }
  std::erase_if(profils, [&](const std::string& p) { return p == "ADMI" || (Octroi.ExclureRien && p == "RIEN"); });

  std::vector<std::pair<std::string, std::string>> manquants;
  for (const std::string& profil : profils)
    for (const std::string& code : Octroi.Accordes)
      if (!Droits.FindKey({Variant(profil), Variant(code)})) manquants.emplace_back(profil, code);
  const auto inserer = [&](const std::pair<std::string, std::string>& Droit) {
    KELBdd::AjouterEnreg(Droits);
    Droits.FieldByName("SECU_CODE").SetAsString(Droit.first);
    Droits.FieldByName("FONC_CODE").SetAsString(Droit.second);
    KELBdd::ValiderOuAnnulerEnreg(Droits);
  };
  if (!Octroi.UnBloc || profils.empty()) {
    for (const auto& droit : manquants) inserer(droit);
    return;
  }
  Base.DebutBlocTransactionnel(false);
  try {
    for (const auto& droit : manquants) inserer(droit);
  } catch (...) {
    Base.AnnulerBlocTransactionnel();
    throw;
  }
  Base.FinBlocTransactionnel();
}

}  // namespace

void AccorderDroitsFonctions(const std::vector<TOctroiDroits>& Octrois) {
  std::unique_ptr<TKELDataBase> base = ConnecterFichierCommun("DB_MAJ_C_COMMUN");
  std::unique_ptr<TKELTable> droits = KELBdd::CreerTable(*base, "SECURITE_FONCTION", "PrimaryKey");
  for (const TOctroiDroits& octroi : Octrois) Accorder(*base, *droits, octroi);
}

void TMajSecuriteFonctionQGEN::Executer() { AccorderDroitsFonctions({{{"QGEN"}, {"CDDI", "CGAS", "CGIM"}}}); }
void TMajSecuriteFonctionTDBQ::Executer() { AccorderDroitsFonctions({{{"TDOS"}, {"TDBQ"}}}); }
void TMajSecuriteFonctionCVAL::Executer() { AccorderDroitsFonctions({{{"CTDC"}, {"CVAL"}}}); }
void TMajSecuriteFonctionCTIM::Executer() {
  AccorderDroitsFonctions({{.Detenus = {"CTIE"}, .Accordes = {"CTIM"}, .UnBloc = true}});
}
void TMajSecuriteFonctionsPlaquette::Executer() {
  AccorderDroitsFonctions({{{"QGEN"}, {"QGTR", "QGEP", "QGAV", "QGRE"}}});
}
void TMajSecuriteFonctionCIPC::Executer() { AccorderDroitsFonctions({{{"CIIP"}, {"CIPC"}}}); }
void TMajSecuriteFonctionTDAS::Executer() { AccorderDroitsFonctions({{{}, {"TDAS"}}}); }
void TMajSecuriteFonctionsCreationCompte::Executer() { AccorderDroitsFonctions({{{"CCCG"}, {"CCCC", "CCCF"}}}); }
void TMajSecuriteFonctionsDivers::Executer() {
  AccorderDroitsFonctions({{{}, {"CCBD", "TPPE", "TPRT", "TDRV", "TDWJ"}}});
}
void TMajTDPE::Executer() { AccorderDroitsFonctions({{.Detenus = {"CEDI"}, .Accordes = {"TDPE"}, .ExclureRien = false}}); }
void TMajSecuriteFonctionTDSU::Executer() { AccorderDroitsFonctions({{{"TDOS"}, {"TDSU"}}}); }
void TMajSecuriteFonctionsModuleDeclaratif::Executer() {
  AccorderDroitsFonctions({{{"RTVA"}, {"RMDT"}}, {{"RGIS"}, {"RMDI"}}});
}
void TMajSecuriteFonctionCRRJ::Executer() { AccorderDroitsFonctions({{{"CIRB"}, {"CRRJ"}}}); }
// The profiles holding both rights the new one stands between.
void TMajSecuriteFonctionCRDI::Executer() { AccorderDroitsFonctions({{{"CDDI", "QGEN"}, {"CRDI"}}}); }
void TMajSecuriteFonctionsCreationCompteV2::Executer() {
  AccorderDroitsFonctions({{.Detenus = {"CPLC"}, .Accordes = {"CCCC", "CCCF", "CCCG"}, .UnBloc = true}});
}
void TMajSecuriteFonctionCIMDCIMR::Executer() { AccorderDroitsFonctions({{{"QGEN"}, {"CIMD", "CIMR"}}}); }

}  // namespace kel
