// The free-field dialog: the two free fields of an entry line (LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) filled after the
// line was keyed, each shown only where the dossier's entry settings apply it to the entry's journal and the
// line's account, as a text or as an amount with its decimals. "&Valider (+)" (or "+") writes them into the line
// and hands the line back to the entry generator; "A&nnuler" changes nothing. Main thread, dossier open.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>

#include "entries/engine/EcritureTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class IGenererEcriture;
class TEditMonnaie;

class TFormSaisieChampsLibres : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormSaisieChampsLibres(QWidget* Parent = nullptr);

  // Prepares the dialog on that line of the generator, then shows it modally.
  int AfficherFeuille(const std::shared_ptr<IGenererEcriture>& GenererEcriture, int32_t NumLigne);
  void Preparer(const std::shared_ptr<IGenererEcriture>& GenererEcriture, int32_t NumLigne);
  void Valider();

  QGroupBox *GroupBox1, *GroupBox2;
  QLabel *Label1, *Label2;
  QLineEdit *Edit1, *Edit2;
  TEditMonnaie *EditMonnaie1, *EditMonnaie2;
  QPushButton *BitBtnAnnuler, *BitBtnValider;
  bool GestionChamp1() const { return FGestionChamp1; }
  bool GestionChamp2() const { return FGestionChamp2; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  int32_t FNumLigne = 0;
  std::weak_ptr<IGenererEcriture> FGenererEcriture;
  TLigneEcriture FLigneEnCours;
  bool FGestionChamp1 = false, FGestionChamp2 = false;
  bool FMontant1 = false, FMontant2 = false;
};

}  // namespace kel
