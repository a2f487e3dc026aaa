#include "yearend/periodic/DocumentsEditions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

class TFichiersDocumentsGEDComposant : public IFichiersDocumentsGED {
public:
  bool Connecter() override {
    std::string code = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
    if (code.empty()) code = CodeDossierEnCours();
    // A component that cannot be made says why; the statement is then printed without its documents.
    try {
      FLien = CreerDialogueQuibClient<TRecupKELGed>(true);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
      return false;
    }
    return FLien && FLien->Connecter() && FLien->DefinirCodeDossier(code);
  }
  std::string TrouverDocument(int32_t DaaId) override { return FLien ? FLien->TrouverDocument(DaaId) : std::string(); }

private:
  std::unique_ptr<TRecupKELGed> FLien;
};

std::function<std::unique_ptr<IFichiersDocumentsGED>()>& Fabrique() {
  static std::function<std::unique_ptr<IFichiersDocumentsGED>()> f;
  return f;
}

}  // namespace

void DefinirFichiersDocumentsGED(std::function<std::unique_ptr<IFichiersDocumentsGED>()> F) { Fabrique() = std::move(F); }

std::vector<int32_t> NumerosLiensGED(const std::vector<std::string>& Liens) {
  std::vector<int32_t> r;
  for (const std::string& l : Liens) {
    // A file or another program's reference is no stored document: nothing of the store to attach.
    if (!EstLienGED(l)) continue;
    int32_t n = 0;
    if (!TryStrToInt(Trim(l.substr(l.find(';') + 1)), n)) throw EGestion("Lien de document invalide : " + l);
    r.push_back(n);
  }
  return r;
}

std::vector<int32_t> DocumentsChargesPeriodiques(TTypeChargePeriodique Type) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  std::vector<std::string> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT LE_CODE FROM CHARGE_PERIODIQUE WHERE (CPER_TYPE_CHARGE = %d) AND (LE_CODE <> -1) AND "
                                "(((CPER_DATE_DEB >= %s) AND (CPER_DATE_FIN <= %s)) OR (CPER_COCHER = TRUE)) ORDER BY CPER_CODE",
                                static_cast<int>(Type), v.LaDate(debut), v.LaDate(fin)));
    for (; !q->Eof(); q->Next()) lignes.push_back(std::to_string(q->FieldByName("LE_CODE").AsInteger()));
  }
  std::vector<std::string> liens;
  if (!lignes.empty()) {
    std::string in;
    for (const std::string& l : lignes) in += (in.empty() ? "" : ", ") + l;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_CODE, JNL_TYPE, ECR_GED, LE_GED FROM JOURNAL INNER JOIN (ECRITURE "
                              "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = "
                              "ECRITURE.JNL_CODE WHERE LE_CODE IN (%s) ORDER BY LE_CODE",
                              in));
    for (; !q->Eof(); q->Next()) {
      TDateTime date = 0;
      if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                         q->FieldByName("LE_JOUR").AsInteger(), date) ||
          date < debut || date > fin)
        continue;
      const std::string type = Trim(q->FieldByName("JNL_TYPE").AsString());
      const std::string lien = type == "B" ? q->FieldByName("LE_GED").AsString() : type == "P" ? q->FieldByName("ECR_GED").AsString() : "";
      if (!lien.empty()) liens.push_back(lien);
    }
  }
  return NumerosLiensGED(liens);
}

std::vector<std::pair<std::string, std::string>> FichiersDocumentsGED(const std::vector<int32_t>& Numeros) {
  std::vector<std::pair<std::string, std::string>> r;
  if (Numeros.empty()) return r;
  std::unique_ptr<IFichiersDocumentsGED> ged = Fabrique() ? Fabrique()() : std::make_unique<TFichiersDocumentsGEDComposant>();
  if (!ged || !ged->Connecter()) return r;
  for (const int32_t n : Numeros) {
    const std::string fichier = ged->TrouverDocument(n);
    if (fichier.empty()) continue;
    const std::string nom = std::filesystem::path(fichier).filename().string();
    if (std::none_of(r.begin(), r.end(), [&nom](const auto& F) { return F.first == nom; })) r.emplace_back(nom, fichier);
  }
  return r;
}

}  // namespace kel
