// "Ajout d'une société" / "Modification de la société "..."" (TFormDetailSocMembre): one member of the group on
// tabs, its identity and addresses (the status, the countries and the legal form chosen in their lists), the
// figures of its 2029-B, 2029-B bis, 2058-CG, 2058-SG, 2058-TS, 2058-RG and 2059-E, and for an entered member
// "CERFA à saisir": the tax forms a dossier would produce, typed in the page-filling preview and printed. The
// tabs a member has no use for are hidden (an N+1 entrant has only its identity and 2029-B bis), a dossier
// member's identity is read-only (its dossier gives it). An entered member needs a name, a SIREN and a NIC; a
// dossier member left without them is deleted on request. Qt 6 Widgets, main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {

class TApercuSaisiesGroupe;

enum TAffichageDetailSocMembre { tAjout, tModif };

class TFormDetailSocMembre : public TFicheBDD {
  Q_OBJECT
public:
  // Groupe: the group window's rules (its FModeModif set when the row changes); Apercu: the group window's
  // preview of the entered members' forms (the "CERFA à saisir" buttons do nothing without it).
  TFormDetailSocMembre(TGestSocMembres& Groupe, TApercuSaisiesGroupe* Apercu, QWidget* Parent = nullptr);

  // Shows member Code modally; EGestion "Le code membre est introuvable !" before anything shows.
  void AfficherFeuille(TAffichageDetailSocMembre TypeAffichage, int32_t Code, bool GestionCVAESeulement, const std::string& RS);

  QTabWidget* Onglets;
  QPushButton* BtnFermer;
  // The edit of each column shown, by column name.
  std::map<std::string, QLineEdit*> Champs;
  // The radio groups "Informations société " of the 2029-B and 2029-B bis: button i stands for the value i.
  std::map<std::string, QButtonGroup*> Choix;
  // The tab of a caption ("Signalétique", "2029 B", ...), -1 when hidden.
  int Onglet(const std::string& Titre) const;
  // The labels of the status and of the two countries (typing ignored; Backspace or Delete clears the code of
  // an entered member's country), and their choosers ("Sélection").
  QLineEdit *EditStatut, *EditPays, *EditPaysSiege;
  QPushButton *BtnStatut, *BtnPays, *BtnPaysSiege, *BtnFormeJuridique;
  // "CERFA à saisir": a button per form (its hint: the form's layouts, ";" between), "Etats saisis   ", and the
  // 2257 carry-forward box.
  std::vector<QPushButton*> BoutonsCerfa;
  QPushButton* BtnEtatsSaisis;
  QCheckBox* CheckBoxRaz2257;
  // The rows of the foreign-tax amount of the 2029-B bis and of the holding rates of the 2029-B, as shown.
  bool ImpotEtrangerVisible() const;
  bool TauxDetention2029BVisible() const;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  // The tabs and the rows shown by the member's marks, read from its row.
  void RegleOnglets();
  void ChoisirStatut();
  void ChoisirPays(bool Siege);
  void ChoisirFormeJuridique();
  void CliquerRaz2257();
  void CliquerCerfa(QPushButton* Bouton);
  // One column of the row written at once (a chooser's choice); FModeModif when it changed.
  void EcrireColonne(const char* Colonne, const std::string& Valeur, std::string& Actuel);
  void AfficherLibelles();
  void Charger();
  // The row written from the edits; false (the message shown, the name focused) when an entered member
  // lacks its name, SIREN or NIC (asked with Obligatoires only).
  bool Enregistrer(bool Obligatoires = true);
  void Fermeture(bool& CanClose);

  TGestSocMembres& FGroupe;
  TApercuSaisiesGroupe* FApercu;
  int32_t FCode = 0;
  bool FSaisi = false;
  bool FCVAE = false;
  // A member being added: every field is written (an amount never typed as 0).
  bool FAjout = false;
  // The window is being closed by "&Fermer".
  bool FParFermer = false;
  // The codes behind the labels: STA_CODE, LSM_PAYS, LSM_PAYS_SIEGE.
  std::string FStatut, FPays, FPaysSiege;
  std::map<std::string, std::string> FInitial;
  std::map<std::string, QWidget*> FPages;
  // The amount edits.
  std::set<QLineEdit*> FMontants;
  // The captions of the groups of fields, by "<tab>|<caption>".
  std::map<std::string, QLabel*> FTitres;
  // The row of a field with a chooser beside it.
  std::map<std::string, QWidget*> FLignes;
};

}  // namespace kel
