/*
 * Two modal dialogs: one sets up the two free fields offered at entry, the other confirms their
 * deletion. The settings dialog loads the stored settings and what existing entries already use,
 * shows one column of controls per field, and reads the screen back into the same structure. After
 * the initial fill and the handled clicks, one refresh routine recomputes ticks, visibility and
 * locks, so handlers change a control first and call it last. Field 2 depends on field 1
 * throughout. Settings are written as the dialog closes, while a confirmed deletion acts on the
 * table at once.
 */
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/admin/qt/F_AffectationChampLibreCompte.h"

namespace kel {

// ---- Deletion ----------------------------------------------------------------------------------------------------

TFormSuppressionChampsLibres::TFormSuppressionChampsLibres(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSuppressionChampsLibres");
  setWindowTitle("Suppression des champs libres");
  auto* racine = new QVBoxLayout(this);
  for (const char* t : {"ATTENTION", "Le « champ libre 1 » est lié au « champ libre 2 ». ",
                        "Il est impossible de supprimer un « champ libre 1 » si il existe un « champ libre 2 ».",
                        "Pour confirmer la suppression définitive des champs libres liés à ce dossier, saisissez OUI dans la zone ci-dessous.",
                        "Cliquez ensuite sur le bouton \"Suppression\".", "ATTENTION, CETTE MANIPULATION EST IRREVERSIBLE !"}) {
    auto* l = new QLabel(QString::fromUtf8(t), this);
    l->setWordWrap(true);
    racine->addWidget(l);
  }
  auto* groupe = new QGroupBox("Voici les suppressions possibles :", this);
  auto* g = new QVBoxLayout(groupe);
  RadioTous = new QRadioButton("Tous supprimer", groupe);
  RadioChamp2 = new QRadioButton("Supprimer champ libre 2", groupe);
  RadioTous->setChecked(true);
  g->addWidget(RadioTous);
  g->addWidget(RadioChamp2);
  racine->addWidget(groupe);
  EditConfirmation = new QLineEdit(this);
  EditConfirmation->setMaxLength(3);
  EditConfirmation->setAlignment(Qt::AlignCenter);
  racine->addWidget(EditConfirmation);
  auto* bas = new QHBoxLayout;
  BtnSuppression = new QPushButton("Suppression", this);
  BtnAnnuler = new QPushButton("Annuler", this);
  bas->addStretch();
  bas->addWidget(BtnSuppression);
  bas->addWidget(BtnAnnuler);
  racine->addLayout(bas);
  // textEdited fires for the user's typing only, so the setText inside does not call the handler
  // again. setText sends the cursor to the end, hence the saved position: correcting the first
  // letter of "OUI" leaves the cursor where it was.
  connect(EditConfirmation, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Typed in upper case, as the edit always showed it.
    const int pos = EditConfirmation->cursorPosition();
    EditConfirmation->setText(t.toUpper());
    EditConfirmation->setCursorPosition(pos);
    MajBouton();
  });
  // The two radio buttons share a parent and exclude each other, so picking either one toggles
  // this one; a single connection covers both.
  connect(RadioTous, &QRadioButton::toggled, this, [this] { MajBouton(); });
  connect(BtnSuppression, &QPushButton::clicked, this, [this] {
    // The choice is kept before the dialog closes because the caller reads it through
    // TousSupprimer afterwards. Cancelling leaves it untouched, so it means something only
    // together with mrOk.
    FTousSupprimer = RadioTous->isChecked();
    done(mrOk);
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The comparison is exact, and typed text reaches it already in capitals: "oui" becomes "OUI" and
// enables the button, while "OU" or "NON" keeps it disabled.
void TFormSuppressionChampsLibres::MajBouton() {
  BtnSuppression->setEnabled(EditConfirmation->text() == "OUI" && (RadioTous->isChecked() || RadioChamp2->isChecked()));
}

// Puts the dialog back to its starting state at each showing. "Supprimer champ libre 2" can be
// chosen only when that field is managed. Setting "NON" from code does not raise textEdited, so
// MajBouton has to be called here to disable the button.
void TFormSuppressionChampsLibres::Preparer(bool ChampLibre2) {
  RadioChamp2->setEnabled(ChampLibre2);
  RadioTous->setChecked(true);
  EditConfirmation->setText("NON");
  MajBouton();
}

int TFormSuppressionChampsLibres::AfficherFeuille(bool ChampLibre2) {
  Preparer(ChampLibre2);
  return ExecuterModal(*this);
}

// ---- Settings ----------------------------------------------------------------------------------------------------

TFormParamDossierChampsLibres::TFormParamDossierChampsLibres(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamDossierChampsLibres");
  setWindowTitle("Paramétrage des champs libres en saisie");
  auto* racine = new QVBoxLayout(this);
  auto* cote = new QHBoxLayout;
  // Index n is the field number minus one, here and in Champs, Valeurs and the structure Saisie
  // returns. The handlers capture n by value, because the loop variable is gone when they run.
  for (int n = 0; n < 2; ++n) {
    TControles& c = Champs[n];
    auto* colonne = new QVBoxLayout;
    c.Gestion = new QCheckBox(QString("Champ libre %1").arg(n + 1), this);
    colonne->addWidget(c.Gestion);
    auto* groupe = new QGroupBox(this);
    auto* g = new QGridLayout(groupe);
    g->addWidget(new QLabel("Nom", groupe), 0, 0);
    c.Nom = new QLineEdit(groupe);
    g->addWidget(c.Nom, 0, 1);
    g->addWidget(new QLabel("Nature", groupe), 1, 0);
    c.Nature = new QComboBox(groupe);
    c.Nature->addItems({"Texte", "Montant"});
    g->addWidget(c.Nature, 1, 1);
    c.LabelDec = new QLabel("Nombre de décimale", groupe);
    g->addWidget(c.LabelDec, 2, 0);
    c.NbDec = new QComboBox(groupe);
    // Afficher selects these items by position and Saisie reads their text as a number, so a
    // change to this list must be carried into Afficher.
    c.NbDec->addItems({"0", "2", "4"});
    g->addWidget(c.NbDec, 2, 1);
    auto* comptes = new QGroupBox("Comptes concernés", groupe);
    auto* gc = new QVBoxLayout(comptes);
    c.Charges = new QCheckBox("Comptes de charges", comptes);
    c.Produits = new QCheckBox("Comptes de produits", comptes);
    c.Bilan = new QCheckBox("Comptes de bilan", comptes);
    c.Affecter = new QPushButton("...", comptes);
    for (QWidget* w : std::initializer_list<QWidget*>{c.Charges, c.Produits, c.Bilan, c.Affecter}) gc->addWidget(w);
    g->addWidget(comptes, 3, 0, 1, 2);
    auto* journaux = new QGroupBox("Journaux concernés", groupe);
    auto* gj = new QVBoxLayout(journaux);
    c.Tous = new QCheckBox("Tous", journaux);
    c.Achat = new QCheckBox("Achat", journaux);
    c.Vente = new QCheckBox("Vente", journaux);
    for (QWidget* w : std::initializer_list<QWidget*>{c.Tous, c.Achat, c.Vente}) gj->addWidget(w);
    g->addWidget(journaux, 4, 0, 1, 2);
    colonne->addWidget(groupe);
    cote->addLayout(colonne);

    connect(c.Gestion, &QCheckBox::clicked, this, [this, n] { GestionCliquee(n); });
    // Tells the refresh which "Tous" box was clicked, so that only that column spreads its tick to
    // "Achat" and "Vente". The other handlers pass false twice, and there "Tous" merely follows
    // the two boxes.
    connect(c.Tous, &QCheckBox::clicked, this, [this, n] { GererAffichage(n == 0, n == 1); });
    for (QCheckBox* b : {c.Achat, c.Vente}) connect(b, &QCheckBox::clicked, this, [this] { GererAffichage(false, false); });
    connect(c.Nature, qOverload<int>(&QComboBox::activated), this, [this](int) { GererAffichage(false, false); });
    connect(c.Affecter, &QPushButton::clicked, this, [this, n] {
      // Reads the screen rather than the table, so account classes ticked a moment ago count
      // before anything has been saved.
      const TParamChampLibre p = Saisie()[n];
      AffecterComptes(TRegleChampsLibres::TypeComptes(p), n == 0);
    });
  }
  racine->addLayout(cote);
  auto* bas = new QHBoxLayout;
  BtnSupprimer = new QPushButton("Supprimer champs libres", this);
  BtnFermer = new QPushButton("Fermer", this);
  bas->addWidget(BtnSupprimer);
  bas->addStretch();
  bas->addWidget(BtnFermer);
  racine->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerChampsLibres(); });

  AffecterComptes = [this](const std::string& Classes, bool ChampLibre1) {
    TFormAffectationChampLibreCompte f(this);
    f.AfficherFeuille(Classes, ChampLibre1);
  };
  // The dialog is local to the call, so its result and the chosen scope are copied into the pair
  // before it is destroyed.
  DemanderSuppression = [this](bool ChampLibre2) {
    TFormSuppressionChampsLibres f(this);
    const int r = f.AfficherFeuille(ChampLibre2);
    return std::make_pair(r, f.TousSupprimer());
  };
}

// Fills one column from p without touching enabled states or visibility; the caller must run or be
// inside GererAffichage for those. An empty Nature selects nothing, "T" selects "Texte" and any
// other value "Montant". A decimal count other than 0 or 2 shows as 4.
void TFormParamDossierChampsLibres::Afficher(int n, const TParamChampLibre& p) {
  TControles& c = Champs[n];
  const QSignalBlocker b1(c.Gestion), b2(c.Nature), b3(c.Tous), b4(c.Achat), b5(c.Vente);
  c.Gestion->setChecked(p.Gestion);
  c.Nom->setText(QString::fromStdString(p.Nom));
  c.Nature->setCurrentIndex(p.Nature.empty() ? -1 : p.Nature == "T" ? 0 : 1);
  c.NbDec->setCurrentIndex(p.NbDec == 0 ? 0 : p.NbDec == 2 ? 1 : 2);
  c.Charges->setChecked(p.Charges);
  c.Produits->setChecked(p.Produits);
  c.Bilan->setChecked(p.Bilan);
  c.Tous->setChecked(p.Tous);
  c.Achat->setChecked(p.Achat);
  c.Vente->setChecked(p.Vente);
}

// Valeurs and both columns must be filled before the refresh, which reads them to decide the
// locks. Without a settings table the default structure is shown. A field stored as not managed
// goes through Reinitialiser first, as an unticked one does in GererAffichage.
void TFormParamDossierChampsLibres::Preparer() {
  Valeurs = TRegleChampsLibres::ValeursExistantes();
  TParamChampsLibres stockes;
  if (TKELTable* ps = DataModuleBDDCompta().TablePARAMETRE_SAISIE()) stockes = TRegleChampsLibres::Lire(*ps);
  for (int n = 0; n < 2; ++n) {
    if (!stockes[n].Gestion) TRegleChampsLibres::Reinitialiser(stockes[n]);
    Afficher(n, stockes[n]);
  }
  GererAffichage(false, false);
}

int TFormParamDossierChampsLibres::AfficherFeuille() {
  Preparer();
  return ExecuterModal(*this);
}

// The inverse of Afficher: no selected nature gives an empty string, the first item "T", the
// second "M". The decimal count is read even while its list is hidden for a text field.
TParamChampsLibres TFormParamDossierChampsLibres::Saisie() const {
  TParamChampsLibres r;
  for (int n = 0; n < 2; ++n) {
    const TControles& c = Champs[n];
    TParamChampLibre& p = r[n];
    p.Gestion = c.Gestion->isChecked();
    p.Nom = c.Nom->text().toStdString();
    p.Nature = c.Nature->currentIndex() < 0 ? "" : c.Nature->currentIndex() == 0 ? "T" : "M";
    p.NbDec = c.NbDec->currentText().toInt();
    p.Charges = c.Charges->isChecked();
    p.Produits = c.Produits->isChecked();
    p.Bilan = c.Bilan->isChecked();
    p.Tous = c.Tous->isChecked();
    p.Achat = c.Achat->isChecked();
    p.Vente = c.Vente->isChecked();
  }
  return r;
}

// Rebuilds the state of both columns from the ticks and Valeurs. The order matters: unticked
// columns are blanked, controls enabled, "Tous" derived, and locks applied last so that nothing
// before them can undo one. FBloque turns a nested call into a no-op.
void TFormParamDossierChampsLibres::GererAffichage(bool TousSaisieLibre1, bool TousSaisieLibre2) {
  if (FBloque) return;
  FBloque = true;
  for (int n = 0; n < 2; ++n) {
    TControles& c = Champs[n];
    const QSignalBlocker b1(c.Nature), b2(c.Tous), b3(c.Achat), b4(c.Vente);
    for (QWidget* w : std::initializer_list<QWidget*>{c.Charges, c.Produits, c.Bilan, c.Tous, c.Achat, c.Vente}) w->setEnabled(true);
    const bool gestion = c.Gestion->isChecked();
    if (!gestion) {
      TParamChampLibre vide;
      TRegleChampsLibres::Reinitialiser(vide);
      // Afficher also writes the Gestion box, so the flag is forced to false to keep the column
      // unticked whatever Reinitialiser puts there.
      vide.Gestion = false;
      Afficher(n, vide);
    }
    // This also lifts the locks left by the previous pass; those still due are put back further
    // down.
    for (QWidget* w : std::initializer_list<QWidget*>{c.Nom, c.Nature, c.NbDec, c.Charges, c.Produits, c.Bilan, c.Affecter, c.Tous,
                                                      c.Achat, c.Vente})
      w->setEnabled(gestion);
    // Field 2 opens only once field 1 is managed. If it is already ticked it stays enabled, so the
    // user can still untick it.
    if (n == 0) Champs[1].Gestion->setEnabled(gestion || Champs[1].Gestion->isChecked());
    const bool montant = c.Nature->currentIndex() == 1;
    c.NbDec->setVisible(montant);
    c.LabelDec->setVisible(montant);
    if (gestion) {
      // Example: ticking "Tous" with "Achat" and "Vente" empty ticks both, and the line after
      // keeps "Tous". Unticking "Vente" later arrives with both flags false, so "Tous" is
      // recomputed and drops.
      if ((n == 0 ? TousSaisieLibre1 : TousSaisieLibre2) && c.Tous->isChecked()) {
        c.Achat->setChecked(true);
        c.Vente->setChecked(true);
      }
      c.Tous->setChecked(c.Achat->isChecked() && c.Vente->isChecked());
    }
    // What the values already entered hold cannot be taken away.
    const TValeursChampLibre& v = Valeurs[n];
    // Existing entries freeze the field's management, nature and decimals, but its name stays
    // editable. Otherwise the box is enabled again, for field 2 only while field 1 is ticked.
    if (v.Ecritures) {
      const QSignalBlocker b(c.Gestion);
      c.Gestion->setChecked(true);
      c.Gestion->setEnabled(false);
      c.Nature->setEnabled(false);
      c.NbDec->setEnabled(false);
    } else if (n == 0 || Champs[0].Gestion->isChecked()) {
      c.Gestion->setEnabled(true);
    }
    // A lock only adds: true ticks the box and greys it, false leaves the user's choice alone.
    // With v.Charge set, "Comptes de charges" stays ticked while "Comptes de produits" can still
    // change.
    const auto verrou = [](QCheckBox* b, bool v) {
      if (!v) return;
      b->setChecked(true);
      b->setEnabled(false);
    };
    verrou(c.Charges, v.Charge);
    verrou(c.Produits, v.Produit);
    verrou(c.Bilan, v.Bilan);
    if (v.JournalTous) {
      verrou(c.Tous, true);
      verrou(c.Achat, true);
      verrou(c.Vente, true);
    }
    verrou(c.Achat, v.JournalAchat);
    verrou(c.Vente, v.JournalVente);
  }
  // Field 1's tick is enough to decide, since field 2 relies on it. It is read after the loop
  // because a lock may just have ticked it.
  BtnSupprimer->setEnabled(Champs[0].Gestion->isChecked());
  FBloque = false;
}

// The box has already changed when clicked arrives, so unticked means the user is giving the field
// up. Refusing means ticking it again, which raises no new click. The column's contents are still
// intact then, as only the final GererAffichage blanks them.
void TFormParamDossierChampsLibres::GestionCliquee(int n) {
  TControles& c = Champs[n];
  if (!c.Gestion->isChecked()) {
    if (n == 0 && Champs[1].Gestion->isChecked()) {
      KelMessageDlg::Afficher("ATTENTION! Annulation impossible, \"Champ libre 2\" est paramétré", mtWarning, mbOKSeul);
      c.Gestion->setChecked(true);
    } else if (KelMessageDlg::Afficher(Format("ATTENTION! Toutes les saisies de \"Champ libre %d\" vont être remises à zero. Voulez-vous "
                                              "continuer ?",
                                              n + 1),
                                       mtWarning, mbYesNo) != mrYes) {
      c.Gestion->setChecked(true);
    }
  }
  GererAffichage(false, false);
}

// The check sits here rather than on the button, so it applies to whatever closes the dialog
// through done. An incomplete field keeps the window open and nothing is written. Resultat is not
// consulted: once the data is complete it is saved, whatever the result code.
void TFormParamDossierChampsLibres::done(int Resultat) {
  const std::string manquant = TRegleChampsLibres::DonneeManquante(Saisie());
  if (!manquant.empty()) {
    KelMessageDlg::Afficher(Format(TRegleChampsLibres::MessageDonneeManquante, manquant), mtWarning, mbOKSeul);
    // The missing item's control takes the focus, in the order of the checks, when it can.
    const TParamChampsLibres saisie = Saisie();
    for (int n = 0; n < 2; ++n) {
      const TParamChampLibre& p = saisie[n];
      const TControles& c = Champs[n];
      QWidget* controle = p.Nom.empty()                                  ? static_cast<QWidget*>(c.Nom)
                          : p.Nature.empty()                             ? static_cast<QWidget*>(c.Nature)
                          : !p.Charges && !p.Produits && !p.Bilan        ? static_cast<QWidget*>(c.Charges)
                          : !p.Tous && !p.Achat && !p.Vente              ? static_cast<QWidget*>(c.Tous)
                                                                         : nullptr;
      // Null means this column is complete. With field 1 filled in and field 2 lacking a nature,
      // the first turn passes on and the second puts the focus on field 2's "Nature" list.
      if (!controle) continue;
      if (controle->isEnabled() && controle->isVisible()) controle->setFocus();
      break;
    }
    return;
  }
  Enregistrer();
  TKELForm::done(Resultat);
}

void TFormParamDossierChampsLibres::Enregistrer() {
  if (TKELTable* ps = DataModuleBDDCompta().TablePARAMETRE_SAISIE()) TRegleChampsLibres::Enregistrer(*ps, Saisie());
}

// Deletes from the table straight away, without waiting for the dialog to close. The loop then
// brings the screen into line: from index 0 when both fields go, from index 1 when only field 2
// does.
void TFormParamDossierChampsLibres::SupprimerChampsLibres() {
  const auto [resultat, tous] = DemanderSuppression(Champs[1].Gestion->isChecked());
  if (resultat == mrOk) {
    if (TKELTable* ps = DataModuleBDDCompta().TablePARAMETRE_SAISIE()) TRegleChampsLibres::Supprimer(*ps, tous);
    for (int n = tous ? 0 : 1; n < 2; ++n) {
      const QSignalBlocker b(Champs[n].Gestion);
      Champs[n].Gestion->setChecked(false);
      // The recorded usage must be cleared too, or the refresh below would find Ecritures still
      // set and tick and lock the field again.
      Valeurs[n] = TValeursChampLibre{};
    }
    if (tous && Champs[0].Gestion->isEnabled()) Champs[0].Gestion->setFocus();
  }
  GererAffichage(false, false);
}

}  // namespace kel
