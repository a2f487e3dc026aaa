// The VAT row chooser (see F_ChoixDateEcrTVA.h).
#include "vat/qt/F_ChoixDateEcrTVA.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "vat/settings/D_TVAEncais.h"

namespace kel {

// Lets the user pick one VAT row and keeps its code, end date and rate for the caller to read
// after ShowModal returns. The constructor prepares a filtered query and the grid bound to it.
// Each showing of the form goes through Charger, which reopens the query, and Choisir copies the
// current row into the result fields before closing.
TFormChoixDateEcrTVA::TFormChoixDateEcrTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixDateEcrTVA");
  setWindowTitle(QString::fromUtf8("Sélection d'une TVA"));
  FQueryTVA = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_DATE_VALIDITE, TVA_LIB, TVA_TAUX FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE",
      false);
  FQueryTVA->SetName("QueryTVA");
  FSource.SetDataSet(FQueryTVA.get());
  FQueryTVA->SetOnFilterRecord([this](TMemTable& T, bool& Accepte) {
    const TField& f = T.FieldByName("TVA_DATE_VALIDITE");
    // The tick box is read each time a row is filtered, so the query must not be opened before
    // CheckBoxAnciens exists. A null end date is passed as 0, and floor drops any time of day.
    Accepte = LigneTVAChoixVisible(f.IsNull() ? 0 : std::floor(f.AsDateTime()), DebutExercice(),
                                   CheckBoxAnciens->isChecked());
  });
  FQueryTVA->SetFiltered(true);
  // The rates are shown as amounts, two decimals.
  FQueryTVA->AfterOpen = [](TMemTable& T) {
    // Set after each opening because Charger closes and reopens the query. Only display text is
    // formatted: a rate of 5.5 shows with two decimals, while a null or a non-display read keeps
    // AsString.
    T.FieldByName("TVA_TAUX").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      Texte = !Affichage || F.IsNull() ? F.AsString() : KELFormater::Nombre(F.AsCurrency(), ktcMonnetaire);
    };
  };

  auto* entete = new QLabel(
      QString::fromUtf8("Veuillez sélectionner le code de TVA de l'écriture qui sera utilisé dans les outils de révision."),
      this);
  entete->setWordWrap(true);
  CheckBoxAnciens = new QCheckBox(QString::fromUtf8("Afficher les anciens taux n'étant plus en cours pour l'exercice"), this);
  CheckBoxAnciens->setObjectName("CheckBoxAnciens");
  DBGridTVA = new TDBGrid(this);
  DBGridTVA->setObjectName("DBGridTVA");
  DBGridTVA->Columns() = {{"TVA_CODE", "Code"}, {"TVA_DATE_VALIDITE", "Date fin"}, {"TVA_LIB", "Libellé"}, {"TVA_TAUX", "Taux"}};
  DBGridTVA->SetOptions(dgTitles | dgIndicator);
  DBGridTVA->SetDataSource(&FSource);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);
  // The clicked signal comes from the user only, so the setChecked call in showEvent does not load
  // the rows a second time.
  connect(CheckBoxAnciens, &QCheckBox::clicked, this, [this] { Charger(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Choisir(); });
  connect(DBGridTVA, &QAbstractItemView::doubleClicked, this, [this] { Choisir(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(entete);
  principal->addWidget(CheckBoxAnciens);
  principal->addWidget(DBGridTVA, 1);
  principal->addLayout(boutons);
  resize(520, 360);
  AjouterRequete(*FQueryTVA, -2);
  AjouterDataSource(FSource);
  ApresCreation();
}

TFormChoixDateEcrTVA::~TFormChoixDateEcrTVA() {
  // FSource and FQueryTVA are members, destroyed before Qt deletes the child grid, so the grid
  // must let go of them first.
  DBGridTVA->SetDataSource(nullptr);
  FQueryTVA->Close();
}

int TFormChoixDateEcrTVA::ShowModal() { return ExecuterModal(*this); }

void TFormChoixDateEcrTVA::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  CheckBoxAnciens->setChecked(false);
  Charger();
  DBGridTVA->setFocus();
}

void TFormChoixDateEcrTVA::Charger() {
  for (TColumn& c : DBGridTVA->Columns())
    if (c.FieldName == "TVA_DATE_VALIDITE") c.Visible = CheckBoxAnciens->isChecked();
  DBGridTVA->AppliquerColonnes();
  FQueryTVA->Close();
  // Reopening puts the rows through the filter again with the current tick.
  FQueryTVA->Open();
  FQueryTVA->First();
}

void TFormChoixDateEcrTVA::Choisir() {
  // With no row to take, OK does nothing and the form stays open.
  if (!FQueryTVA->Active() || FQueryTVA->IsEmpty()) return;
  FCodeTVA = FQueryTVA->FieldByName("TVA_CODE").AsString();
  const TField& fin = FQueryTVA->FieldByName("TVA_DATE_VALIDITE");
  // A null end date gives 0; otherwise only the day is kept, so 45657.75 becomes 45657.
  FDateTVA = fin.IsNull() ? 0 : std::floor(fin.AsDateTime());
  const TField& taux = FQueryTVA->FieldByName("TVA_TAUX");
  FTauxTVA = FloatToStr(taux.IsNull() ? 0.0 : taux.AsFloat());
  done(mrOk);
}

}  // namespace kel
