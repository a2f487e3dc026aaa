// "Coller écriture": the clipboard's tab-separated lines turned into entries of a receiving journal (its rules in
// entries/forms/CollerEcriture.h), shown by entry for the user to adjust (date, sides, deletion) and posted with
// "&Valider..." through the assistants' preview. Its held lines stay from one opening to the next until deleted.
// Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>

#include "entries/forms/CollerEcriture.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDBGrid;

class TFormCollerEcriture : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCollerEcriture(QWidget* Parent = nullptr);
  ~TFormCollerEcriture() override;

  // The journal loaded, the clipboard pasted at once when CollerAuto, then the modal run: true when the entries
  // were posted.
  bool AfficherFeuille(const std::string& Journal, bool CollerAuto);
  // The journal edit and the mode it gives (caption "Coller écriture (Mode pièce)" / "(Mode bordereau)").
  void SetJournal(const std::string& Journal);
  void SetModeJournal(const std::string& Mode);

  // The commands.
  void Coller();
  void Supprimer();
  void ToutSupprimer();
  void Inverser();
  void ModifierDate();
  bool Valider();

  TCollerEcriture& Donnees() { return FColler; }
  TDBGrid* DBGridColler;
  QLineEdit* EditJournal;
  // "...": the journal chosen among the dossier's ("Sélection", searched on its code).
  QPushButton* XPBitBtnChoixJnl;
  QLabel* LabelJournal;
  QCheckBox* CheckBoxDevise;
  QPushButton *BitBtnColler, *BitBtnSupprimer, *BitBtnToutSupprimer, *BitBtnValider, *BitBtnFermer;
  QMenu* PopupMenuColler;
  QAction *MenuItemInverser, *MenuItemSupprimer, *MenuItemColler, *MenuItemModifierDate;
  // "Libellé" takes the grid's width left by the other columns, less 40 (at least 100).
  void DimensionnerLibelle();
  static constexpr int ColonneLibelle = 5;

protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Actualiser();
  void ActualiserTitre();
  int32_t EcritureCourante();

  TCollerEcriture FColler;
  TDataSource FSource;
};

// The program's paste window, made by the form registry on first use (its held lines live as long as it).
TFormCollerEcriture& FormCollerEcriture();

}  // namespace kel
