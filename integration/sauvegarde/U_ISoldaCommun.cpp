// The web payroll status: the commons' flags and the component's product version.
#include "integration/sauvegarde/U_ISoldaCommun.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

namespace {

// Answers whether a dossier's payroll can be, or already is, published on the web payroll product.
// EstActivable chains three conditions: the firm's client link, the address code that GetAdrCode
// finds, and a product version obtained over a live connection. EstActif and
// PossedeDossierAvecISoldaActif put that gate before a count of DOSSIER rows whose
// DOS_PUBLI_WEB_PAIE flag is set. Nothing is cached, so each call that passes the first two
// conditions contacts the platform again.
std::string LitteralISolda(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

}  // namespace

std::string ISoldaCommun::GetAdrCode(const std::string& CodeCabinet, const std::string& CodeDossier) {
  const std::string cab = CodeCabinet.empty() ? CodeCabinetEnCours() : CodeCabinet;
  const std::string dos = CodeDossier.empty() ? CodeDossierEnCours() : CodeDossier;
  // The open dossier is answered from the record already in memory; only another dossier costs a
  // query on the commons.
  if (DossierOuvert() && cab == CodeCabinetEnCours() && dos == CodeDossierEnCours())
    return DataModuleBDDCommun().EnregDossier().ADR_CODE;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT ADR_CODE FROM DOSSIER WHERE CAB_CODE = " + LitteralISolda(cab) +
                                                   " AND DOS_CODE = " + LitteralISolda(dos));
  if (q->Eof())
    throw EKELException("ISoldaCommun.GetAdrCode()", Format("Dossier \"%s%s\" non trouvé !", cab, dos), 1);
  return q->Fields()[0]->AsString();
}

std::string ISoldaCommun::ObtenirVersionIPraxova() {
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(true);
  if (!lien) return {};
  std::string version;
  // A refused connection leaves the version empty, which EstActivable takes as not activable; the
  // error is logged and not thrown.
  if (lien->Connecter()) version = lien->RecupererVersionProduit(9);
  if (!lien->MessageErreur().empty())
    KELLog::Signaler(Format("ISoldaCommun.ObtenirVersionIPraxova() : Erreur de récupération de la version i-Praxova : "
                            "%s (%s)",
                            lien->MessageErreur(), lien->MessageErreurComplet()));
  return version;
}

bool ISoldaCommun::EstActivable(const std::string& CodeCabinet, const std::string& CodeDossier) {
  // The tests run in this order so that a firm without the client link, or a dossier without an
  // address code, is refused before any connection is attempted. A dossier that is missing from
  // the commons makes GetAdrCode throw, so the caller gets an exception there and not false.
  if (!CabinetAvecClientQuib(CodeCabinet)) return false;
  if (GetAdrCode(CodeCabinet, CodeDossier).empty()) return false;
  return !ObtenirVersionIPraxova().empty();
}

bool ISoldaCommun::EstActif(const std::string& CodeCabinet, const std::string& CodeDossier) {
  if (!EstActivable(CodeCabinet, "")) return false;
  const std::string cab = CodeCabinet.empty() ? CodeCabinetEnCours() : CodeCabinet;
  const std::string dos = CodeDossier.empty() ? CodeDossierEnCours() : CodeDossier;
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " +
                                                          LitteralISolda(cab) + " AND DOS_CODE = " +
                                                          LitteralISolda(dos) +
                                                          " AND DOS_PUBLI_WEB_PAIE = TRUE") > 0;
}

bool ISoldaCommun::PossedeDossierAvecISoldaActif(const std::string& CodeCabinet, bool ControlerLienQuib) {
  // With ControlerLienQuib false the answer rests on the commons alone, and no connection to the
  // platform is made.
  if (ControlerLienQuib && !EstActivable(CodeCabinet, "")) return false;
  const std::string cab = CodeCabinet.empty() ? CodeCabinetEnCours() : CodeCabinet;
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " +
                                                          LitteralISolda(cab) + " AND DOS_PUBLI_WEB_PAIE = TRUE") > 0;
}

}  // namespace kel
