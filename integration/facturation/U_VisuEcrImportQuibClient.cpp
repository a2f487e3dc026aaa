// The preview's tabs, piece breaks and answers; the block dates are read from the open dossier's journals.
#include <algorithm>
#include <filesystem>
#include <map>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "integration/facturation/U_VisuEcrImportQuibClient.h"

namespace kel {

// Prepares what the preview shows from the table of entries, then turns the user's answer into a
// modal result. Initialiser has to run after the table is filled, since the tabs, piece breaks and
// label are computed once and the other methods read them. Accepting changes no data here: it only
// returns a result, after a check of block dates in automatic recovery. Refusing acts on the files
// in the dossier's folder.
void TVisuEcrImportQuibClient::Initialiser() {
  std::map<std::string, TOnglet> onglets;
  // The map removes duplicates and sorts by its key, which puts the year first: year "24", month
  // "03" and journal "VE" give the key "24/03 VE" but the label "03/2024 VE".
  for (const TLigneApercu& r : FkbmMemTableVisu)
    onglets.try_emplace(r.AN_ECR + "/" + r.MOIS_ECR + " " + r.JAL,
                        TOnglet{r.MOIS_ECR + "/20" + r.AN_ECR + " " + r.JAL, r.AN_ECR, r.MOIS_ECR, r.JAL});
  FOnglets.clear();
  for (auto& [cle, onglet] : onglets) FOnglets.push_back(onglet);

  FListeRuptureTrait.clear();
  int32_t changements = 0;
  for (size_t i = 0; i < FkbmMemTableVisu.size(); ++i) {
    const TLigneApercu& r = FkbmMemTableVisu[i];
    // A piece is a run of consecutive rows with the same PIECE. "A", "A", "B", "A" has breaks on
    // rows 1, 3 and 4 and two changes, hence three pieces.
    const bool rupture = i == 0 ? !r.PIECE.empty() : r.PIECE != FkbmMemTableVisu[i - 1].PIECE;
    if (i > 0 && rupture) ++changements;
    if (rupture) FListeRuptureTrait.push_back(std::to_string(r.ID) + "§" + r.PIECE);
  }
  FLabelNbPiece = Format("%d Pièces à intégrer", FkbmMemTableVisu.empty() ? 0 : changements + 1);
}

bool TVisuEcrImportQuibClient::DebutDePiece(int32_t ID) const {
  // The "§" closes the number, so that ID 1 does not match the entry of ID 12.
  const std::string debut = std::to_string(ID) + "§";
  return std::any_of(FListeRuptureTrait.begin(), FListeRuptureTrait.end(),
                     [&](const std::string& l) { return l.rfind(debut, 0) == 0; });
}

std::vector<const TLigneApercu*> TVisuEcrImportQuibClient::LignesOnglet(size_t Onglet) const {
  std::vector<const TLigneApercu*> lignes;
  if (Onglet >= FOnglets.size()) return lignes;
  const TOnglet& o = FOnglets[Onglet];
  // The pointers lead into the import window's table and are valid only as long as it is not
  // refilled or resized.
  for (const TLigneApercu& r : FkbmMemTableVisu)
    if (r.JAL == o.Jal && r.AN_ECR == o.An && r.MOIS_ECR == o.Mois) lignes.push_back(&r);
  return lignes;
}

int TVisuEcrImportQuibClient::Integrer() {
  if (KelMessageDlg::Afficher("Vous allez intégrer la totalité des fichiers au logiciel.\r\nEtes-vous sûr de vouloir "
                              "continuer ?",
                              mtWarning, mbYesNo) != mrYes)
    return mrCancel;
  if (!FRecupAuto) return mrOk;
  std::vector<const TLigneApercu*> lignes;
  for (const TLigneApercu& r : FkbmMemTableVisu) lignes.push_back(&r);
  // Sorting by journal means one query per journal. Pointers are sorted, so the table shown keeps
  // its order.
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto* a, const auto* b) { return a->JAL < b->JAL; });
  std::string journal;
  TDateTime blocage = 0;
  bool lu = false;
  for (const TLigneApercu* r : lignes) {
    // The flag lu forces the query for the first row even when its journal is empty, and so equal
    // to the initial value.
    if (!lu || r->JAL != journal) {
      journal = r->JAL;
      lu = true;
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT JNL_DATE_BLOQ FROM JOURNAL WHERE JNL_CODE = " + KELValSQLJet::Instance().Texte(journal));
      blocage = q->Eof() || q->FieldByName("JNL_DATE_BLOQ").IsNull() ? 0 : q->FieldByName("JNL_DATE_BLOQ").AsDateTime();
    }
    TDateTime date = 0;
    // The block date itself is closed: with a block on 31/03/2024, an entry of that day cancels
    // everything, while one of 01/04/2024 passes.
    if (blocage != 0 && TryStrToDate(r->DATE_ECR, date) && date <= blocage) {
      KelMessageDlg::Afficher("Une ou plusieurs écritures sont datées pendant la date de blocage du journal " + journal +
                                  "\r\n" + "L'intégration est annulée.",
                              mtWarning, mbOKSeul);
      return mrCancel;
    }
  }
  return mrOk;
}

int TVisuEcrImportQuibClient::Refuser() {
  if (KelMessageDlg::Afficher("Attention ! \r\nVous venez de refuser l'intégration des fichiers.\r\nVous ne pourrez "
                              "plus intégrer ces fichiers. \r\nEtes-vous sûr ?",
                              mtWarning, mbYesNo) != mrYes)
    return mrNone;
  const std::string repertoire =
      dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()));
  TStringList fichiers;
  KELFichier::Chercher(repertoire, "*.trs", fichiers);
  // Each file found in the folder is refused, not only the one previewed: "FACT.trs" becomes
  // "FACT.REFTRS", in place of an earlier refused file of that name. Errors go into e, so a file
  // that cannot be renamed does not stop the others.
  for (const std::string& f : fichiers) {
    std::filesystem::path cible(f);
    cible.replace_extension(".REFTRS");
    std::error_code e;
    std::filesystem::remove(cible, e);
    std::filesystem::rename(f, cible, e);
  }
  return mrCancel;
}

}  // namespace kel
