// The Jet side of the procedural data API.
#include "data/KELBddJet.h"

#include "data/KELDALOutils.h"
#include "data/TMoteurDAO.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"

namespace kel {

namespace {

std::string& FormatEnVigueur() {
  static std::string format = FormatConnexionJetDefaut;
  return format;
}

KELBddJet::TFabriqueDAO& Fabrique() {
  static KELBddJet::TFabriqueDAO fabrique;
  return fabrique;
}

std::unique_ptr<TMoteurDAO> CreerObjetDAO(const std::string& ProgID) {
  if (Fabrique()) return Fabrique()(ProgID);
  return std::make_unique<TMoteurDAO>(ProgID);
}

}  // namespace

std::string FormatConnexionJet() { return FormatEnVigueur(); }

void DefinirFormatConnexionJet(const std::string& Valeur) { FormatEnVigueur() = Valeur; }

std::unique_ptr<TKELDataBase> KELBddJet::CreerConnexion(const std::string& SrcConnexion,
                                                        const std::string& MdpConnexion, const std::string& RepBase,
                                                        const std::string& NomFicStruct, bool Connecter) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetRepertoireStructure(RepBase);
  base->CreerMoteur(TTypeMoteurKEL::Jet(), SrcConnexion, MdpConnexion);
  base->SetNomFichierStruct(NomFicStruct.empty()
                                ? Format("DB_%s.STRUCT", dal::NomSansRepertoireNiExtension(SrcConnexion))
                                : NomFicStruct);
  if (Connecter) base->SetConnected(true);
  return base;
}

std::unique_ptr<TMoteurDAO> KELBddJet::CreerMoteur() {
  try {
    std::unique_ptr<TMoteurDAO> moteur = CreerObjetDAO(
        FormatConnexionJet().find(FormatConnexionJetDefaut) != std::string::npos ? "DAO.DBEngine.36"
                                                                                 : "DAO.DBEngine.120");
    if (KELSysteme::EstExecutionMSIX()) {
      moteur->SetSystemDB(dal::Joindre(KELChemin::GetCheminTemp(), "system.mdw"));
    }
    return moteur;
  } catch (const std::exception&) {
  }
  for (const char* progID : {"DAO.DBEngine.35", "DAO.DBEngine"}) {
    try {
      return CreerObjetDAO(progID);
    } catch (const std::exception&) {
    }
  }
  throw EDatabaseError("DAO non accessible !");
}

void KELBddJet::DefinirFabriqueDAO(TFabriqueDAO Valeur) { Fabrique() = std::move(Valeur); }

}  // namespace kel
