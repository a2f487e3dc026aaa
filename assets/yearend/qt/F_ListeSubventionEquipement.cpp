// The subsidy list window, its renumbering window and the automatic generator (see F_ListeSubventionEquipement.h).
#include "assets/yearend/qt/F_ListeSubventionEquipement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "assets/yearend/qt/F_ParamEditionSubvention.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

// ---- The renumbering window -----------------------------------------------------------------------------------

TFormModifierNumeroSubventionEquipement::TFormModifierNumeroSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifierNumeroSubventionEquipement");
  setWindowTitle(QString::fromUtf8("Modification du numéro de la subvention"));
  EditAncien = Edit(this, "EditAncien", true);
  EditNouveau = Edit(this, "EditNouveau", false);
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(EditNouveau, &QLineEdit::textEdited, this, [this](const QString& t) {
    // A space is typed as "_"; letters go upper-case; anything but digits, A to Z and "_" is dropped.
    QString filtre;
    for (QChar c : t) {
      if (c == ' ') c = '_';
      c = c.toUpper();
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') filtre += c;
    }
    if (filtre != t) EditNouveau->setText(filtre);
  });
  connect(EditNouveau, &QLineEdit::textChanged, this, [this] {
    const QString n = EditNouveau->text().trimmed();
    BitBtnOK->setEnabled(!n.isEmpty() && n != EditAncien->text().trimmed());
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Ancien numéro"), EditAncien);
  champs->addRow(QString::fromUtf8("Nouveau numéro"), EditNouveau);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormModifierNumeroSubventionEquipement::Preparer(const std::string& Numero) {
  EditAncien->setText(QString::fromStdString(Numero));
  EditNouveau->clear();
  BitBtnOK->setEnabled(false);
}

bool TFormModifierNumeroSubventionEquipement::AfficherFeuille(const std::string& Numero) {
  Preparer(Numero);
  return ExecuterModal(*this) == mrOk;
}

std::string TFormModifierNumeroSubventionEquipement::NouveauNumero() const {
  return Trim(EditNouveau->text().toStdString());
}

// ---- The list -------------------------------------------------------------------------------------------------

TFormListeSubventionEquipement::TFormListeSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormListeSubventionEquipement");
  setWindowTitle("Liste des subventions");
  AdvColumnGridSubventionEquipement = new QTableWidget(0, 7, this);
  AdvColumnGridSubventionEquipement->setObjectName("AdvColumnGridSubventionEquipement");
  AdvColumnGridSubventionEquipement->setHorizontalHeaderLabels(
      {QString::fromUtf8("N° de la subvention"), QString::fromUtf8("N° de compte"), "Organisme", "Objet", "Montant",
       QString::fromUtf8("N° immo."), QString::fromUtf8("Libellé immo.")});
  AdvColumnGridSubventionEquipement->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvColumnGridSubventionEquipement->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnModifier = Bouton(this, "BitBtnModifier", "&Modifier...");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnSupprEcr = Bouton(this, "BitBtnSupprEcr", "S&uppr. écr.");
  BitBtnImmobilisations = Bouton(this, "BitBtnImmobilisations", "&Immobilisations");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnEcriture = new QToolButton(this);
  BitBtnEcriture->setText("E&criture");
  BitBtnEcriture->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(BitBtnEcriture);
  ActionCreerEcritures = menu->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = menu->addAction("Rapprochement...");
  BitBtnEcriture->setMenu(menu);
  BitBtnEdition = new QToolButton(this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnEdition->setText("&Edition");
  BitBtnEdition->setPopupMode(QToolButton::InstantPopup);
  auto* editions = new QMenu(BitBtnEdition);
  const auto edition = [this, editions](const char* Texte, TChoixEditionSubvention Type) {
    QAction* a = editions->addAction(QString::fromUtf8(Texte));
    connect(a, &QAction::triggered, this, [this, Type] {
      Executer([this, Type] {
        TFormParamEditionSubvention f(this);
        f.AfficherFeuille(Type);
      });
    });
    return a;
  };
  ActionEditionListe = edition("Liste des subventions...", eListeSubvention);
  ActionEditionCarac = edition("Caractéristiques des subventions...", eCaracSubvention);
  ActionEditionSuivi = edition("Suivi des subventions...", eSuiviSubvention);
  ActionEditionPlan = edition("Plan d'étalement...", ePlanSubvention);
  BitBtnEdition->setMenu(editions);
  AdvColumnGridSubventionEquipement->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionModifierNumero = new QAction(QString::fromUtf8("Modifier le numéro de la subvention..."), this);
  ActionDupliquer = new QAction("Dupliquer cette subvention...", this);
  AdvColumnGridSubventionEquipement->addAction(ActionModifierNumero);
  AdvColumnGridSubventionEquipement->addAction(ActionDupliquer);
  DemanderNumero = [this](const std::string& Ancien, std::string& Nouveau) {
    TFormModifierNumeroSubventionEquipement f(this);
    if (!f.AfficherFeuille(Ancien)) return false;
    Nouveau = f.NouveauNumero();
    return true;
  };

  auto carte = [this](const std::string& Code) {
    Executer([this, Code] {
      TFormSaisieSubventionEquipement f(this);
      const std::string retour = f.AfficherFeuille(Code);
      const int ligne = AdvColumnGridSubventionEquipement->currentRow();
      ChargerGrille();
      for (int r = 0; r < AdvColumnGridSubventionEquipement->rowCount(); ++r)
        if (!retour.empty() && AdvColumnGridSubventionEquipement->item(r, 0)->text().toStdString() == retour) {
          AdvColumnGridSubventionEquipement->selectRow(r);
          return;
        }
      if (ligne >= 0 && ligne < AdvColumnGridSubventionEquipement->rowCount()) AdvColumnGridSubventionEquipement->selectRow(ligne);
    });
  };
  connect(BitBtnAjouter, &QPushButton::clicked, this, [carte] { carte(""); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this, carte] { carte(CodeCourant()); });
  connect(AdvColumnGridSubventionEquipement, &QTableWidget::cellDoubleClicked, this, [this, carte] { carte(CodeCourant()); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      const int r = AdvColumnGridSubventionEquipement->currentRow();
      if (r < 0) return;
      const std::string code = CodeCourant();
      const std::string immo = AdvColumnGridSubventionEquipement->item(r, 5)->text().toStdString();
      if (!QuestionMessage("Voulez-vous supprimer la subvention " + code + " pour l'immobilisation " + immo + " ?")) return;
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "DELETE FROM SUB_EQUIP WHERE SUB_CODE = :CODE", false);
      q->ParamByName("CODE").SetAsString(code);
      q->ExecSQL();
      ChargerGrille();
      if (AdvColumnGridSubventionEquipement->rowCount() > 0)
        AdvColumnGridSubventionEquipement->selectRow(std::max(0, r - 1));
    });
  });
  connect(ActionCreerEcritures, &QAction::triggered, this, [this] {
    Executer([this] { GenererRepriseSubventions(mrsApercu); });
    ActiverBoutons();
  });
  connect(ActionRapprochement, &QAction::triggered, this, [this] {
    Executer([this] { GenererRepriseSubventions(mrsRapprochement); });
    ActiverBoutons();
  });
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] {
    Executer([this] { SupprimerEcritureRepriseSubventions(QuestionMessage); });
    ActiverBoutons();
  });
  connect(ActionModifierNumero, &QAction::triggered, this, [this] { Executer([this] { CopierCourante(true); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { Executer([this] { CopierCourante(false); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The fixed-asset tool may dispose of or renumber the subsidies' assets: the list is read again after it.
  connect(BitBtnImmobilisations, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TFormMenuImmoOri f(this);
      f.AfficherFeuille(ttStructure);
      ChargerGrille();
    });
  });

  auto* boutons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnEdition, BitBtnEcriture, BitBtnSupprEcr,
                                                     BitBtnImmobilisations})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(AdvColumnGridSubventionEquipement);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormListeSubventionEquipement::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ChargerGrille();
  ExecuterModal(*this);
}

void TFormListeSubventionEquipement::ChargerGrille() {
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  g.setRowCount(0);
  for (const std::string& code : SubventionsListees()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT SUB_CODE, CPT_SUBVENTION, SUB_ORGANISME, SUB_OBJET, SUB_MONTANT, IM_NUM FROM SUB_EQUIP WHERE SUB_CODE = :CODE",
        false);
    q->ParamByName("CODE").SetAsString(code);
    q->Open();
    if (q->Eof()) continue;
    std::string lib;
    std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_LIB FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    i->ParamByName("NUM").SetAsString(q->FieldByName("IM_NUM").AsString());
    i->Open();
    if (!i->Eof()) lib = i->FieldByName("IM_LIB").AsString();
    const int r = g.rowCount();
    g.insertRow(r);
    const std::string textes[] = {code, q->FieldByName("CPT_SUBVENTION").AsString(), q->FieldByName("SUB_ORGANISME").AsString(),
                                  q->FieldByName("SUB_OBJET").AsString(),
                                  KELFormater::Nombre(q->FieldByName("SUB_MONTANT").AsCurrency(), ktcMonnetaire),
                                  q->FieldByName("IM_NUM").AsString(), lib};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
      if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g.setItem(r, c, item);
    }
  }
  if (g.rowCount() > 0 && g.currentRow() < 0) g.selectRow(0);
  ActiverBoutons();
}

void TFormListeSubventionEquipement::ActiverBoutons() {
  const bool lignes = AdvColumnGridSubventionEquipement->rowCount() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnModifier, BitBtnSupprimer, BitBtnEdition, BitBtnEcriture}) w->setEnabled(lignes);
  ActionModifierNumero->setEnabled(lignes);
  ActionDupliquer->setEnabled(lignes);
  BitBtnSupprEcr->setEnabled(ChercherEcritureParReference("ORI_RSUB", false) >= 0);
}

std::string TFormListeSubventionEquipement::CodeCourant() const {
  const int r = AdvColumnGridSubventionEquipement->currentRow();
  return r < 0 ? std::string() : AdvColumnGridSubventionEquipement->item(r, 0)->text().toStdString();
}

void TFormListeSubventionEquipement::CopierCourante(bool Supprimer) {
  const std::string ancien = CodeCourant();
  if (ancien.empty()) return;
  std::string nouveau;
  if (!DemanderNumero(ancien, nouveau)) return;
  if (CopierSubvention(ancien, nouveau, Supprimer)) ChargerGrille();
}

// ---- The automatic generator ----------------------------------------------------------------------------------

std::unique_ptr<TORIGenRetour> TOGELSE::Generer() { return GenererRepriseSubventions(mrsAutomatique); }

}  // namespace kel
