// "Ajout d'une société" / "Modification de la société "..."" (TFormDetailSocMembre): one member of the group on
// tabs, its identity and addresses, the figures of its 2029-B, 2029-B bis, 2058-CG, 2058-SG, 2058-TS, 2058-RG
// and 2059-E; the tabs a member has no use for are hidden (an N+1 entrant has only its identity and 2029-B bis),
// a dossier member's identity is read-only (its dossier gives it). An entered member needs a name, a SIREN and
// a NIC; a dossier member left without them is deleted on request. Qt 6 Widgets, main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {

enum TAffichage { tAjout, tModif };

class TFormDetailSocMembre : public TFicheBDD {
  Q_OBJECT
public:
  // Groupe: the group window's rules (its FModeModif set when the row changes).
  explicit TFormDetailSocMembre(TGestSocMembres& Groupe, QWidget* Parent = nullptr);

  // Shows member Code modally; EGestion "Le code membre est introuvable !" before anything shows.
  void AfficherFeuille(TAffichage TypeAffichage, int32_t Code, bool GestionCVAESeulement, const std::string& RS);

  QTabWidget* Onglets;
  QPushButton* BtnFermer;
  // The edit of each column shown, by column name.
  std::map<std::string, QLineEdit*> Champs;
  // The radio groups "Informations société " of the 2029-B and 2029-B bis: button i stands for the value i.
  std::map<std::string, QButtonGroup*> Choix;
  // The tab of a caption ("Signalétique", "2029 B", ...), -1 when hidden.
  int Onglet(const std::string& Titre) const;

private:
  void Charger();
  // The row written from the edits; false (the message shown, the name focused) when an entered member
  // lacks its name, SIREN or NIC.
  bool Enregistrer();
  void Fermeture(bool& CanClose);

  TGestSocMembres& FGroupe;
  int32_t FCode = 0;
  bool FSaisi = false;
  std::map<std::string, std::string> FInitial;
  std::map<std::string, QWidget*> FPages;
};

}  // namespace kel
