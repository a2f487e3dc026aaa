// The shares entry window (see F_DPISaisiePartsSociales.h).
#include "yearend/deductions/assistant/qt/F_DPISaisiePartsSociales.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/RangeeSaisie.h"
#include "yearend/deductions/PartsSocialesDPI.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

namespace kel {

// Shows one share at a time and lets its base be typed, with DpsCode and ImNum naming the current
// share for the queries. AfficherFeuille picks or creates that share and runs the window modally.
// Recalculer writes the base, has the detail rows rebuilt and ends in Afficher, which reads
// everything back from the database, so the screen shows what is stored rather than what was
// typed. Deplacer and Chercher call Recalculer before they change share through Positionner,
// because afterwards the typed base would be written to the wrong one.
TFormDPISaisiePartsSociales::TFormDPISaisiePartsSociales(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormDPISaisiePartsSociales");
  setWindowTitle(QStringLiteral("Détail des réintégrations de parts sociales pour cette immobilisation"));
  auto* colonne = new QVBoxLayout(this);
  auto* f = new QFormLayout();
  colonne->addLayout(f);
  LblImmo = LibelleForme(f, "Immobilisation", "LblImmo");
  LblLibelle = LibelleForme(f, "Libellé immo.", "LblLibelle");
  LblCompte = LibelleForme(f, "Compte comptable", "LblCompte");
  LblDate = LibelleForme(f, "Date d'acquisition", "LblDate");
  LblMontant = LibelleForme(f, "Montant immobilisation", "LblMontant");
  EditBase = new QLineEdit(this);
  EditBase->setObjectName("EditBase");
  f->addRow(QStringLiteral("Base de réintégration"), EditBase);
  f->addRow(QString(), new QLabel(QStringLiteral("(si montant différent de l'immobilisation)"), this));
  Grille = new QTableWidget(5, 4, this);
  Grille->setObjectName("GrilleReintegrations");
  Grille->setHorizontalHeaderLabels({"Année", "Réintégration", "Année", "Réintégration"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  colonne->addWidget(Grille);
  auto* navigation = new QHBoxLayout();
  const auto bouton = [this, navigation](const char* Texte, const char* Nom) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    navigation->addWidget(b);
    return b;
  };
  BtnPremier = bouton("|<", "BtnPremier");
  BtnPrecedent = bouton("<", "BtnPrecedent");
  BtnSuivant = bouton(">", "BtnSuivant");
  BtnDernier = bouton(">|", "BtnDernier");
  BtnChercher = bouton("&Chercher...", "BtnChercher");
  navigation->addStretch();
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  navigation->addWidget(BtnFermer);
  colonne->addLayout(navigation);
  for (const auto& [b, d] : {std::pair{BtnPremier, dpPremier}, {BtnPrecedent, dpPrecedent}, {BtnSuivant, dpSuivant}, {BtnDernier, dpDernier}}) {
    // The direction is copied into a plain variable because a structured binding cannot be
    // captured by a lambda before C++20.
    const TDeplacement dep = d;
    connect(b, &QPushButton::clicked, this, [this, dep] { Deplacer(dep); });
  }
  connect(BtnChercher, &QPushButton::clicked, this, &TFormDPISaisiePartsSociales::Chercher);
  // The base is stored here as well because editingFinished fires only on Enter or when the field
  // loses the focus, and a shortcut can close the window without either.
  connect(BtnFermer, &QPushButton::clicked, this, [this] {
    Recalculer();
    done(QDialog::Accepted);
  });
  connect(EditBase, &QLineEdit::editingFinished, this, &TFormDPISaisiePartsSociales::Recalculer);
}

// DpsCode is set from Code only once the row is found, so a code of 0 and an unknown code both
// lead to the choice of an asset. Returning 0 from that choice, with no asset or nothing chosen,
// happens before the insert and leaves the table as it was.
int32_t TFormDPISaisiePartsSociales::AfficherFeuille(int32_t Code) {
  DpsCode = 0;
  if (Code != 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT DPS_CODE, IM_NUM FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", Code));
    if (!q->Eof()) {
      DpsCode = Code;
      ImNum = q->FieldByName("IM_NUM").AsString();
    }
  }
  if (DpsCode == 0) {
    // The financial assets without a share yet.
    std::vector<std::string> pris;
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_REVISION", "SELECT IM_NUM FROM DPI_PARTS_SOC");
    for (p->First(); !p->Eof(); p->Next()) pris.push_back(p->FieldByName("IM_NUM").AsString());
    std::string exclus;
    // Builds one named parameter for each asset already taken: two of them give ":N0, :N1", and
    // the loop after the query binds N0 and N1 in the same order. The names must stay the same in
    // both loops.
    for (size_t i = 0; i < pris.size(); ++i) exclus += (i == 0 ? "" : ", ") + Format(":N%d", static_cast<int>(i));
    // Shares and assets are read through two different databases, so the exclusion travels as
    // parameters instead of a subquery. With no share yet the clause is left out, since an empty
    // NOT IN list is not valid SQL everywhere. The last argument leaves the query unopened until
    // its parameters are bound.
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
        "DB_D_IMMO",
        "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_VAL FROM IMMOBILISATIONS WHERE (IM_NPCI LIKE '26%' OR IM_NPCI LIKE '27%')" +
            (exclus.empty() ? std::string() : " AND IM_NUM NOT IN (" + exclus + ")") + " ORDER BY IM_NUM",
        false);
    for (size_t i = 0; i < pris.size(); ++i) d->ParamByName(Format("N%d", static_cast<int>(i))).SetAsString(pris[i]);
    d->Open();
    if (d->Eof()) {
      KelMessageDlg::Afficher("Il n'y a pas d'immobilisation financière disponible.", mtWarning, mbOKSeul);
      return 0;
    }
    QLineEdit choisi;
    if (!ChoisirCodeDansEdit(*d, choisi, "Sélection immobilisation", "Numéro immo.", ecNormal, 6,
                             {{"IM_LIB", "Libellé"}, {"IM_NPCI", "Compte"}, {"IM_VAL", "Valeur"}}))
      return 0;
    ImNum = choisi.text().toStdString();
    // The row exists before the window is shown, because Recalculer and Afficher work on a
    // DPS_CODE. Closing the window does not remove it.
    std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete("DB_D_REVISION", "INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (:NUM)", false);
    i->ParamByName("NUM").SetAsString(ImNum);
    i->ExecSQL();
    // The insert gives no code back, so it is read again as the highest DPS_CODE of this asset.
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(DPS_CODE) AS CODE FROM DPI_PARTS_SOC WHERE IM_NUM = :NUM", false);
    c->ParamByName("NUM").SetAsString(ImNum);
    c->Open();
    DpsCode = c->FieldByName("CODE").AsInteger();
  }
  Recalculer();
  // DpsCode is read after the window closes: if the user moved to another share meanwhile, the
  // code returned is the one of the share shown last, not the one asked for.
  return ExecuterModal(*this) == QDialog::Accepted ? DpsCode : 0;
}

// Ends with Accepted, never Rejected, so that AfficherFeuille returns the share's code on this way
// out too. An amount that cannot be read gives its warning and does not hold the window open.
void TFormDPISaisiePartsSociales::reject() {
  Recalculer();
  done(QDialog::Accepted);
}

// An empty field stores NULL, which is distinct from a base of 0. An unreadable amount returns
// before the update: the stored base is untouched and Afficher puts it back in the field.
void TFormDPISaisiePartsSociales::Recalculer() {
  if (DpsCode == 0) return;
  const std::string texte = Trim(EditBase->text().toStdString());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", texte.empty() ? Format("UPDATE DPI_PARTS_SOC SET DPS_MONTANT = NULL WHERE DPS_CODE = %d", DpsCode)
                                     : Format("UPDATE DPI_PARTS_SOC SET DPS_MONTANT = :MT WHERE DPS_CODE = %d", DpsCode),
      false);
  if (!texte.empty()) {
    Currency base;
    std::string t;
    // Spaces are dropped and a point becomes the decimal comma before the conversion: "1 234.50"
    // is read as "1234,50".
    for (char c : texte)
      if (c != ' ') t += c == '.' ? ',' : c;
    if (!TryStrToCurr(t, base)) {
      KelMessageDlg::Afficher("Le montant saisi n'est pas valide.", mtWarning, mbOKSeul);
      Afficher();
      return;
    }
    q->ParamByName("MT").SetAsFloat(base.EnDouble());
  }
  q->ExecSQL();
  // The update comes first because the rebuild is given only the asset number, not the typed base.
  // If the rebuild throws, its message is shown, the new base stays stored and the grid shows the
  // detail rows as they then are.
  try {
    MAJPartsSocialesDPI(ImNum);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
  }
  Afficher();
}

// Called after each store and each change of share. Filling EditBase by code does not emit
// editingFinished, so this does not call Recalculer back.
void TFormDPISaisiePartsSociales::Afficher() {
  std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_LIB, IM_NPCI, IM_DATE, IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  i->ParamByName("NUM").SetAsString(ImNum);
  i->Open();
  // A share can outlive its asset, which sits in another database: the placeholder then takes the
  // label's place in the title and in the window.
  const std::string lib = i->Eof() ? "Immobilisation non trouvée" : i->FieldByName("IM_LIB").AsString();
  setWindowTitle(QString::fromStdString(Format("Réintégrations immobilisation %s - %s", ImNum, lib)));
  LblImmo->setText(QString::fromStdString(ImNum));
  LblLibelle->setText(QString::fromStdString(lib));
  if (!i->Eof()) {
    std::string compte = i->FieldByName("IM_NPCI").AsString();
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
    c->ParamByName("CPT").SetAsString(compte);
    c->Open();
    if (!c->Eof()) compte += " " + c->FieldByName("CPT_LIB").AsString();
    LblCompte->setText(QString::fromStdString(compte));
    LblDate->setText(i->FieldByName("IM_DATE").IsNull() ? QString() : QString::fromStdString(KELFormater::Date(i->FieldByName("IM_DATE").AsDateTime())));
    LblMontant->setText(QString::fromStdString(MontantTexteDPIDPA(i->FieldByName("IM_VAL").AsCurrency())));
  }
  std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT DPS_MONTANT FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", DpsCode));
  // NULL shows as an empty field and 0 as a figure, which matches how Recalculer stores them, so a
  // base left alone keeps its meaning.
  EditBase->setText(b->Eof() || b->FieldByName("DPS_MONTANT").IsNull() ? QString()
                                                                      : QString::fromStdString(CurrToStr(b->FieldByName("DPS_MONTANT").AsCurrency())));
  // Entry n (1-based, in year order) in pair ceil(n / 5), row n - 5 x (pair - 1).
  Grille->clearContents();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT DPSD_ANNEE, DPSD_MONTANT FROM DPI_PARTS_SOC_DETAIL WHERE DPS_CODE = %d ORDER BY DPSD_ANNEE", DpsCode));
  int n = 0;
  // Here n starts at 0: the eighth entry has n = 7, so pair 1 and row 2, with its year in column 2
  // and its amount in column 3. The loop stops at ten entries, the capacity of the 5 x 4 grid.
  for (d->First(); !d->Eof() && n < 10; d->Next(), ++n) {
    const int paire = n / 5, ligne = n % 5;
    Grille->setItem(ligne, 2 * paire, new QTableWidgetItem(QString::number(d->FieldByName("DPSD_ANNEE").AsInteger())));
    Grille->setItem(ligne, 2 * paire + 1,
                    new QTableWidgetItem(QString::number(d->FieldByName("DPSD_MONTANT").AsCurrency().EnDouble(), 'f', 2).replace('.', ',')));
  }
}

// DpsCode and ImNum change together, since Recalculer updates by the first and rebuilds by the
// second. A code that is not found changes neither and keeps the current share shown.
void TFormDPISaisiePartsSociales::Positionner(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT IM_NUM FROM DPI_PARTS_SOC WHERE DPS_CODE = %d", Code));
  if (q->Eof()) return;
  DpsCode = Code;
  ImNum = q->FieldByName("IM_NUM").AsString();
  Afficher();
}

// The codes are read again at each move, so shares added or deleted since the last one are taken
// into account.
void TFormDPISaisiePartsSociales::Deplacer(TDeplacement Deplacement) {
  if (DpsCode != 0) Recalculer();
  std::vector<int32_t> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE FROM DPI_PARTS_SOC ORDER BY IM_NUM, DPS_CODE");
  for (q->First(); !q->Eof(); q->Next()) codes.push_back(q->FieldByName("DPS_CODE").AsInteger());
  // This return must stay ahead of the switch: size() is unsigned, and size() - 1 on an empty list
  // would wrap to a huge index.
  if (codes.empty()) return;
  const auto ici = std::find(codes.begin(), codes.end(), DpsCode);
  // A current share missing from the list counts as being at the first place.
  const size_t i = ici == codes.end() ? 0 : static_cast<size_t>(ici - codes.begin());
  size_t cible = i;
  switch (Deplacement) {
    case dpPremier: cible = 0; break;
    case dpPrecedent: cible = i == 0 ? 0 : i - 1; break;
    case dpSuivant: cible = std::min(i + 1, codes.size() - 1); break;
    case dpDernier: cible = codes.size() - 1; break;
  }
  // At either end the target is the current share and nothing is reloaded: with three shares, next
  // on the last gives min(3, 2) = 2. A current share that is not in the list always leads to a
  // reload.
  if (codes[cible] != DpsCode || ici == codes.end()) Positionner(codes[cible]);
}

void TFormDPISaisiePartsSociales::Chercher() {
  if (DpsCode != 0) Recalculer();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE, IM_NUM FROM DPI_PARTS_SOC ORDER BY DPS_CODE");
  // This field is never shown; it only carries the chosen code back from the chooser as text,
  // hence the conversion to a number below.
  QLineEdit choisi;
  if (!ChoisirCodeDansEdit(*q, choisi, "Sélection", "Code", ecNormal, 0, {{"IM_NUM", "Immobilisation"}})) return;
  bool ok = false;
  const int32_t code = choisi.text().trimmed().toInt(&ok);
  if (ok) Positionner(code);
}

}  // namespace kel
