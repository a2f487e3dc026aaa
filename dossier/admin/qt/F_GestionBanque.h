// "Gestion de banque" (TFormGestionBanque) on Qt 6 Widgets: one bank account of a dossier (a row of the
// commons table BANQUE) created or modified over the rules of dossier/admin/BanqueDossier.h: its label, RIB
// with its key, IBAN and BIC, holder, treasury journal, SEPA flags and mandate (reference generated from the
// dossier's mask, signature date, first collection done), address, supplier payment and cheque-letter layout,
// and EDI recipient. The caller sets the call type and the codes before ShowModal and reads the bank back
// after it. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "dossier/admin/BanqueDossier.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "dossier/admin/qt/ChampsLies.h"

namespace kel {

// What the window reads of the running program; filled at showing, a test may fix it.
struct TContexteBanque {
  bool TravailCompta = false;      // the process works as accounting
  bool DossierOuvert = false;      // a dossier is open (its accounting base connected)
  std::string CodeDossierOuvert;   // the open dossier
  std::string MasqueRUM;           // the open dossier's PAR_MASQUE_RUM
  bool PossedeCompta = false;      // the dossier has the accounting application: the journal is read-only
  bool CabinetQuib = false;        // the open firm works with the client-platform component
  bool CommunsRepliques = false;   // the commons are a local replica
  std::string RepCommun;
};

class TFormGestionBanque : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionBanque(QWidget* Parent = nullptr);
  ~TFormGestionBanque() override;

  TTypeAppel TypeAppel = taAucun;
  std::string DosCode, CabCode;
  int32_t BqeCode = 0;
  std::string BqeLib, BqeEtab, BqeGuichet, BqeCptBanc;
  TContexteBanque Contexte;
  bool ContexteFixe = false;

  // EGestion without a call type; otherwise the window, filled for the call, runs modally.
  int ShowModal();
  // The same checks and filling, the window shown without its own event loop.
  void Afficher();

  TKELTable& TableBANQUE() const { return *FTable; }
  TDBEdit* Edit(const std::string& Colonne) const { return FChamps.Edits.at(Colonne); }
  TDBCheckBox* Case(const std::string& Colonne) const { return FChamps.Cases.at(Colonne); }
  TDBRadioGroup* Choix(const std::string& Colonne) const { return FChamps.Groupes.at(Colonne); }

  void OK();
  void Annuler();
  void GenererRUM();
  void PremierPrelevementClique();
  void TitulaireClique();
  void ChoisirJournal();
  void ChoisirDestinataire();
  void AucunDestinataire();
  // The lock of a bank that came from the client platform; Forcer unlocks whatever the row says.
  void Verrouiller(bool ForcerDeverrouillage = false);

  QTabWidget* Onglets;
  QWidget *OngletRenseignement, *OngletAdresse, *OngletReglement, *OngletDestinataire;
  QLabel* StaticTextCleRIB;
  QCheckBox* CheckBoxTitulaire;
  QCheckBox* CheckBoxFRSTEffect;
  QGroupBox* GroupBoxMandat;
  QPushButton *BtnGenRUM, *BtnJournal, *BtnDestinataire, *BtnAucunDestinataire, *BitBtnOK, *BitBtnAnnuler;
  QLabel *LabelAideRUM, *LabelAideJournal, *LabelDestNom, *LabelDestVille, *LabelDestTel;

protected:
  void reject() override;
  void KeyDown(QKeyEvent* Event) override;

private:
  void Preparer();
  void SaisieRIB();
  void AfficherBoutonRUM();
  void CocherPremierPrelevement(bool Coche);
  void AfficherDestinataire();
  void Editer();
  void Focaliser(const std::string& Controle);

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  TChampsLies FChamps;
  bool FSansClic = false;
  bool FLibelleVerrouille = false;
};

}  // namespace kel
