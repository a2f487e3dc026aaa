// "Saisie des véhicules lourds de transport de marchandises" (TFormAsSaisieTsvr), the record window of the heavy
// goods vehicles of TVTS (TVTS_MARCHANDISE true): one vehicle at a time, browsed, searched, added (the key dialog
// asks the registration), changed and deleted, each post checked first; the kind chooser and the axle list of the
// kind, the exemption reason, the replaced vehicle and the usage-period window. Opened modally by the vehicle-tax
// window's goods tab; Vehicule is the code shown on opening and, after a completed record, the code of the vehicle
// shown when the window closed.
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <memory>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel {

class TFormAsPeriodeUsageTsvr;

class TFormAsSaisieTsvr : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsSaisieTsvr(QWidget* Parent = nullptr);
  ~TFormAsSaisieTsvr() override;
  // True when closed by "&Valider".
  bool AfficherFeuille();
  int32_t Vehicule = 0;

  QLineEdit *DBEditTVTS_IMMAT, *DBEditTVTS_MARQUE, *DBEditTVTS_GENRE, *DBEditTVTS_CARROSSERIE, *DBEditTVTS_POIDS,
      *DBEditTVTS_ORGANISME, *DBEditDateTVTS_DATE_PREMIER, *DBEditDateTVTS_DATE_PREMIER_FRANCE, *DBEditTVTS_KMS,
      *DBEditTVTS_REMPLACE, *EditExoneration, *DBEditTVTS_AFF_NOM, *DBEditTVTS_AFF_NUMV, *DBEditTVTS_AFF_NATV,
      *DBEditTVTS_AFF_CPLT, *DBEditTVTS_AFF_CP, *DBEditTVTS_AFF_BUR;
  std::array<QLineEdit*, 5> DBEditDateTVTS_ENT{}, DBEditDateTVTS_SOR{};
  QComboBox* ComboBoxEssieux;
  QLabel *LabelPoids, *LabelEnt1, *LabelSor1, *LabelKms;
  QCheckBox *DBCheckBoxAffDir, *DBCheckBoxSalarie, *DBCheckBoxSuspension, *DBCheckBoxRailRoute, *DBCheckBoxExonere,
      *DBCheckBoxPeriodeUsage;
  QPushButton *XPBitBtnGenre, *XPBitBtnExo, *XPBitBtnPeriodeUsage, *XPBitBtnChoixVehicule;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnChercher, *BitBtnAjouter,
      *BitBtnSupprimer, *XPBitBtnAnnuler, *BitBtnFermer;

  // The completion, the checks and the post of the vehicle shown (Controler: an unchanged vehicle is checked too,
  // as before a search or the close); false, the message shown and the control focused, on a refusal.
  bool Valider(bool Controler = false);
  void ActualiserAffichage();
  void RemplirEssieux();
  void Ajouter();
  void Supprimer();
  void Chercher();
  void ChoisirGenre();
  void ChoisirMotif();
  void ChoisirVehiculeRemplace();
  void OuvrirPeriodesUsage();
  void Deplacer(int Index);
  const TFicheVehiculeTVTS& Courant() const { return FCourant; }
  // The usage-period window, made on its first opening and kept.
  TFormAsPeriodeUsageTsvr* FenetrePeriodes() const { return FPeriodes.get(); }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  // Leaving the kind field on a kind that is not in the list (a stored value) says so.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger();
  void Afficher();
  void Lire();
  void Completer();
  QWidget* Controle(const TRefusTVTS& Refus);
  std::vector<int32_t> FCodes;
  int FIndex = -1;
  TFicheVehiculeTVTS FCourant;
  bool FEdition = false, FAffichage = false, FPassFermer = false, FEstFermer = false;
  std::unique_ptr<TFormAsPeriodeUsageTsvr> FPeriodes;
};

}  // namespace kel
