// "Ajout d'un document": an outside file attached to a cycle, copied into the dossier's folder, referenced where it
// is, or filed in the document store under a classification node, and marked for the annual file or not. The window
// does the copy or the filing and hands the result back; the caller writes the cycle's document row. Main thread,
// dossier open.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAjoutDocumentCycle : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAjoutDocumentCycle(QWidget* Parent = nullptr);

  // The results reset, the window shown modally for the cycle ("*" for none): true when it closed with OK and a
  // document.
  bool AfficherFeuille(const std::string& CycleCode);

  // The document (a bare file name copied into the dossier's folder, a path, or the name in the store), "GED:" when
  // filed in the store, the annual-file flag, the store's id (-1 when nothing was filed).
  std::string FFichier, FArboGED;
  bool FInclusDa = false;
  int32_t FDaaId = -1;
  std::string FCodeCycle, RepertoireDossier;
  std::string ArbogedCH;
  int32_t ArbogedID = 0;

  // Seams, the program's own by default: the file chooser ("" when none), whether the store is authorised, the node
  // chooser (true when one is picked), the filing of "path;name" under a node (the id or -1).
  std::function<std::string()> ChoisirFichier;
  std::function<bool()> GEDAutorise;
  std::function<bool(std::string& Chemin, int32_t& Id)> ChoisirNoeud;
  std::function<int32_t(int32_t Id, const std::string& Chemin, const std::string& Document)> Archiver;

  // The window's actions.
  void Parcourir();
  void ChoisirPlanClassement();
  void CaseCopierClic();
  void CaseGEDClic();
  void SortieNouveauNom();
  void Valider();

  QLineEdit* EditFichierAjoute;
  QPushButton* BtnParcourir;
  QCheckBox* CheckBoxCopier;
  QGroupBox* GroupBoxCopie;
  QLineEdit* EditNouvNom;
  QCheckBox* CheckBoxEnregGED;
  QGroupBox* GroupBoxGED;
  QLabel* StaticTextPlanClas;
  QPushButton* BtnPlanClas;
  QLineEdit* EditNomDoc;
  QCheckBox* CheckBoxInclureDA;
  QPushButton *BitBtnOK, *BitBtnAnnuler;

protected:
  void reject() override;

private:
  void Preparer();
  void MajCaseCopier();
  void RegleOK();
};

}  // namespace kel
