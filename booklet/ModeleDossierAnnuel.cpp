// The annual file's layout model (see ModeleDossierAnnuel.h).
#include "booklet/ModeleDossierAnnuel.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

// Turns the layout choices of the annual file into stored lines and into the paths to print,
// working from the statements folder the settings give at each call. EcrireModeleDA puts the model
// into MODELE_DA as name=value lines; LignesModeleDA hands them back raw, so the caller splits
// them and passes the box values to CocheModeleDA. TexteFichierChoisiDA shortens a chosen path for
// storage, and CheminIntercalaireDA rebuilds the full path from that text.
std::string RepertoireEtatsDA() { return ParametrageCommun().RepEtat; }
std::string RepertoireSommaireDA() { return (fs::path(RepertoireEtatsDA()) / "Sommaire").string(); }

TStringList ModelesSommaireDA() {
  TStringList noms;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing: ec is set, the loop
  // ends, and the names gathered so far are returned.
  for (fs::directory_iterator it(RepertoireSommaireDA(), ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_regular_file(ec) && LowerCase(it->path().extension().string()) == ".vre")
      noms.push_back(it->path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

TStringList LignesModeleDA() {
  TStringList lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT MDA_INFO FROM MODELE_DA");
  for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("MDA_INFO").AsString());
  return lignes;
}

bool CocheModeleDA(const std::string& Valeur) { return Valeur == "TRUE" || Valeur == "VRAI"; }

// The name counts against the 50 bytes of a line: "EditIntercalDocGED=" takes 19, which leaves 31
// for its path.
void EcrireModeleDA(const TModeleDossierAnnuel& M) {
  const KELValSQL& val = KELValSQLJet::Instance();
  const auto coche = [](bool C) { return std::string(C ? "VRAI" : "FAUX"); };
  const std::pair<const char*, std::string> lignes[] = {
      {"CheckBoxPageGarde", coche(M.CochePageGarde)},
      {"ComboBoxPageGarde", M.ChoixPageGarde},
      {"CheckBoxSommaire", coche(M.CocheSommaire)},
      {"ComboBoxSommaire", M.ChoixSommaire},
      {"CheckBoxIntercal", coche(M.CocheIntercalCycle && !Trim(M.ChoixIntercalCycle).empty())},
      {"EditIntercal", M.ChoixIntercalCycle},
      {"CheckBoxIntercalDocGED", coche(M.CocheIntercalCompl && !Trim(M.ChoixIntercalCompl).empty())},
      {"EditIntercalDocGED", M.ChoixIntercalCompl}};
  // Checked before anything is deleted: a line the column cannot hold would be cut, its path lost.
  for (const auto& [nom, valeur] : lignes)
    if (std::string(nom).size() + 1 + valeur.size() > LongueurLigneModeleDA)
      throw EGestion(Format("Le chemin \"%s\" est trop long pour le modèle du dossier annuel !", valeur.c_str()));
  // One transaction: a failed insert must not leave the firm with a model emptied by the delete.
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_C_REVISION"));
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE * FROM MODELE_DA");
  for (const auto& [nom, valeur] : lignes)
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO MODELE_DA (MDA_INFO) VALUES (" + val.Texte(std::string(nom) + "=" + valeur) + ")");
  transaction.Valider();
}

std::string CheminSommaireDA(bool Coche, const std::string& Fichier) {
  // Without a layout (no "Sommaire" subfolder, nothing chosen) a path would name the folder itself.
  if (!Coche || Fichier.empty()) return std::string();
  return (fs::path(RepertoireSommaireDA()) / Fichier).string();
}

std::string CheminIntercalaireDA(bool Coche, const std::string& Texte) {
  if (!Coche || Trim(Texte).empty()) return std::string();
  // A separator of either kind marks a path, returned as typed; a bare "inter.vre" is looked for
  // in the statements folder.
  if (Texte.find('/') != std::string::npos || Texte.find('\\') != std::string::npos) return Texte;
  return (fs::path(RepertoireEtatsDA()) / Texte).string();
}

std::string TexteFichierChoisiDA(const std::string& Fichier) {
  const fs::path f(Fichier);
  // Trailing slashes go from both sides, so "/etats/" and "/etats" compare equal; a lone "/" is
  // kept. The comparison is textual and exact, and a file in a subfolder keeps its full path.
  const auto sansFin = [](std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  if (sansFin(f.parent_path().string()) == sansFin(RepertoireEtatsDA())) return f.filename().string();
  return Fichier;
}

}  // namespace kel
