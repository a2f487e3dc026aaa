// "Détail du chiffre d'affaires pour la déclaration de <mois> <année>" (or "Détail de la TVA déductible ..."): the
// accounting lines behind the turnover on debits or the deductible VAT of the return being generated
// (vat/gross/DetailCATVA.h), grouped by box then by account with their totals, the lines dated before the declared
// month in yellow; "Eviter les écritures antérieures" keeps the month's only. "+" and "-" expand and collapse every
// group, a right click on the header turns them over. Opened by the gross VAT entry. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/gross/DetailCATVA.h"

namespace kel {

class TFormGestionCADebit : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionCADebit(QWidget* Parent = nullptr);
  ~TFormGestionCADebit() override;

  int32_t CA_DebitMoisD = 0, CA_DebitAnneeD = 0;
  // The receipts (payments) are entered apart in the gross VAT entry: the detail holds the lines on debits only.
  bool EncaissementsAPart = false;
  TTypeCAFournisseurs TypeCAFournisseurs = TTypeCAFournisseurs::cfCA;
  // Every group was last expanded (by a load, "&Développer (+)" or the header): the header's right click
  // collapses them, else expands them.
  bool Developper = false;

  // Shows the window modally on that side.
  void AfficherFeuille(TTypeCAFournisseurs CAFournisseurs);
  // The lines read again and shown; false (after "Aucune écriture pour la période !") when there are none.
  bool Charger();
  // A row asked for its entry: "Cette ligne n'est pas une écriture !" for a group or account row (or a line no longer
  // stored), else the entry shown read only, positioned on that line.
  void VoirEcriture(QTreeWidgetItem* Ligne);

  // The program's entry viewer (entry, line), filled at start-up; "Vis&u. ecr..." is shown only when it is.
  static std::function<void(int32_t EcrCode, int32_t LeCode)> AfficherEcriture;

  QTreeWidget* AdvColumnGridDetail;
  QCheckBox* CheckBoxEviterEcrAnt;
  QPushButton* BitBtnFermer;
  QPushButton* XPBitBtnDevelop;
  QPushButton* XPBitBtnReplier;
  QPushButton* XPBitBtnVisuEcr;
  QLabel* LabelCodeTVAAbsent;

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

}  // namespace kel
