// "Associés" (TFormAssocie), the partners assistant: the partner register with each partner's shares and its
// "31/65" mark (Space or "Cocher 31/65" toggles it), the total number of shares of the capital ("SNBACTIONS"), the
// partner card, the generations of the partner tables of the dossier's forms (yearend/partners/ListesAssocies.h, or
// the 2072 rows of a property company, yearend/partners/Associes2072.h) previewed before they are written, and the
// partner prints. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/ListesAssocies.h"

namespace kel {

class TFormGestionAssocie;
class TIConnexion;
class TFormEditionAssocieListe;
class TFormEditionAssocieParts;
class TFormEditionAssocieUsufruitiersPart;

extern const char* const MsgCreerExtras;
extern const char* const MsgAvertissement2072Menu;
extern const char* const MsgAssocieNonRetrouve;
extern const char* const MsgQuitterSansGenerer;
extern const char* const MsgRecupererAssociesQuib;
extern const char* const MsgCreerAssociesQuib;


class TFormAssocie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAssocie(QWidget* Parent = nullptr);
  ~TFormAssocie() override;

  // The window, modally.
  int AfficherFeuille();
  // Before the partners are worked on, under the wait window: with the client-database component, the partners of
  // the client file taken over (asked first unless the dossier's partners are kept there); then an empty register
  // offered the recovery from the booklet's values.
  void RecupAssocie();
  void AttenteSurTraitement();
  // Reads the register and the total of shares, adapts the menus and the columns to the dossier's forms.
  void Initialisation();
  // The total number of shares of the capital: "SNBACTIONS" of month 0, 0 when absent.
  static Currency RecupNBPartGen();
  void AdapterMenus();
  void AdapterColonnes();

  // The menu items, after their question: the lists (2072: every partner), the ten per cent (2072: the current
  // partner), both.
  void Generer3165();
  void Generer2059F();
  void Generer33593165();
  // The works of the wait windows, without question.
  void Attente3165SurTraitement();
  void Attente3359SurTraitement();
  // A generation's end: written without preview and its result kept when GenAuto, else previewed.
  void TerminerGeneration(TGenererEcritureAssistant& Generateur);

  void GestionAssocies();
  // The current partner's mark inverted and stored; the next row made current.
  void Cocher3165();
  // Leaving the total-shares edit: a changed amount stored.
  void QuitterNbParts();
  void EditerListe(bool AssSansPart);
  void EditerParts();
  void EditerPartsUsufruitiers();

  // ASS_CODE of the current partner, 0 when there is none.
  int32_t AssocieCourant() const;

  bool AssocieModifie = false;
  // PAR_ASSOCIE_QUIB as RecupAssocie read it; its connection to the component, only while it runs.
  bool ParAssocieQUIB = false;
  std::unique_ptr<TIConnexion> IConnexion;
  bool GenAuto = false;
  bool SaisieAnaAutoGenEcr = false;
  TORIGenRetour* ORIGenRetour() const { return FORIGenRetour.get(); }
  std::unique_ptr<TORIGenRetour> PrendreORIGenRetour() { return std::move(FORIGenRetour); }
  const std::string& MessageVerification() const { return FMessageVerification; }

  // Columns: "Nom / Raison sociale", "Prénom", "SIRET", "Nbr parts", "31/65", "Date Sortie".
  enum TColonne { colRs = 0, colPrenom, colSiret, colNbPart, colRep3165, colDateSortie };
  QTableWidget* DBGridAssocie = nullptr;
  QAction* MenuItemCocher3165 = nullptr;
  TEditMonnaie* EditMonnaieNbParts = nullptr;
  QPushButton *BitBtnFermer = nullptr, *BitBtnAssocie = nullptr, *CBoutonExtraCpt = nullptr, *CBoutonListeEdition = nullptr;
  QAction *MenuItem3165 = nullptr, *MenuItem2059F = nullptr, *MenuItem33593165 = nullptr;
  QAction *MenuItemAvecAssSansPart = nullptr, *MenuItemSansAssSansPart = nullptr, *MenuItemPartsAss = nullptr, *MenuItemPartsAssUsu = nullptr;
  TFormGestionAssocie& FormGestionAssocie() { return *FGestion; }
  // The prints, made on first use (null before).
  TFormEditionAssocieListe* EditionListe() const { return FEditionListe.get(); }
  TFormEditionAssocieParts* EditionParts() const { return FEditionParts.get(); }
  TFormEditionAssocieUsufruitiersPart* EditionPartsUsufruitiers() const { return FEditionPartsUsu.get(); }

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void RemplirGrille(int32_t Courant);
  void Attendre(const char* Nom, void (TFormAssocie::*Travail)());
  bool ConfirmerFermeture();
  // The information shown, or kept for the unattended run.
  void Signaler(const std::string& Message);

  struct TLigne {
    int32_t Code = 0;
    bool Rep3165 = false;
  };
  std::vector<TLigne> FLignes;
  TContexteAssocies FContexte;
  Currency NbPartsSaisi;
  std::unique_ptr<TFormGestionAssocie> FGestion;
  std::unique_ptr<TFormEditionAssocieListe> FEditionListe;
  std::unique_ptr<TFormEditionAssocieParts> FEditionParts;
  std::unique_ptr<TFormEditionAssocieUsufruitiersPart> FEditionPartsUsu;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
};

}  // namespace kel
