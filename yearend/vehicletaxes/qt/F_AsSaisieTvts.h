// "Saisie des véhicules" (TFormAsSaisieTvts), the record window of the passenger vehicles of TVTS: one vehicle at a
// time, browsed, added, changed and deleted, each post checked first, the rental periods shown for a rented
// vehicle, the short-rental exemption, the WLTP flag, the class from 2024 (derived at closing from 2025) and the
// superethanol abatement displays from 2025. Opened modally by the vehicle-tax window; Vehicule is the code shown
// on opening and, after "&Valider", the code of the vehicle validated.
// Qt 6 Widgets, main thread, modal.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel {

class TFormAsSaisieTvts : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsSaisieTvts(QWidget* Parent = nullptr);
  // True when closed by "&Valider"; Vehicule then holds the code of the current vehicle.
  bool AfficherFeuille();
  int32_t Vehicule = 0;

  QLineEdit *DBEditTVTS_IMMAT, *DBEditTVTS_MARQUE, *DBEditTVTS_GENRE, *DBEditTVTS_CARROSSERIE, *DBEditTVTS_PUISSANCE,
      *DBEditTVTS_CO2, *DBEditTVTS_ORGANISME, *DBEditTVTS_DATE_PREMIER, *DBEditTVTS_KMS, *DBEditTVTS_REMPLACE,
      *EditExoneration, *DBEditTVTS_AFF_NOM, *DBEditTVTS_AFF_NUMV, *DBEditTVTS_AFF_NATV, *DBEditTVTS_AFF_CPLT,
      *DBEditTVTS_AFF_CP, *DBEditTVTS_AFF_BUR;
  // The information marks of the class and of the energy (their help in the tooltip).
  QLabel *InfoClasse, *InfoEnergie;
  std::array<QLineEdit*, 5> DBEditDateTVTS_ENT{}, DBEditDateTVTS_SOR{};
  QLabel *LabelEnt1, *LabelSor1, *StaticTextPF, *StaticTextTaux;
  QCheckBox *DBCheckBoxBicarburant, *DBCheckBoxSuperethanol, *DBCheckBoxWLTP, *DBCheckBoxCommunautaire,
      *DBCheckBoxNonTVS, *DBCheckBoxExonere, *DBCheckBoxSalarie, *DBCheckBoxAffDir;
  std::array<QRadioButton*, 3> RadioEnergie{}, RadioClasse{};
  QWidget* GroupeClasse;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnChercher, *BitBtnAjouter,
      *BitBtnSupprimer, *XPBitBtnAnnuler, *BitBtnFermer;
  // The "..." choosers of the genre, the replaced vehicle and the exemption reason.
  QPushButton *XPBitBtnGenre, *XPBitBtnChoixVehicule, *XPBitBtnExo;

  // The checks and the post of the vehicle shown; false, the message shown and the control focused, on a refusal.
  bool Valider();
  void RafraichirAffichage();
  // The key dialog asks the registration of the new vehicle; an existing one is shown with a warning. False when
  // nothing was added.
  bool Ajouter();
  void Supprimer();
  void Chercher();
  void ChoisirGenre();
  void ChoisirVehiculeRemplace();
  void ChoisirMotif();
  void Deplacer(int Index);
  const TFicheVehiculeTVTS& Courant() const { return FCourant; }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Charger();
  void Afficher();
  void Lire();
  QWidget* Controle(const TRefusTVTS& Refus);
  std::vector<int32_t> FCodes;
  int FIndex = -1;
  TFicheVehiculeTVTS FCourant;
  bool FEdition = false, FPassFermer = false, FAffichage = false;
};

}  // namespace kel
