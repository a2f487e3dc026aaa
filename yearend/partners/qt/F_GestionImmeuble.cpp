// The building card (see F_GestionImmeuble.h).
#include "yearend/partners/qt/F_GestionImmeuble.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KELSysteme.h"
#include "reports/LiaisonExcel.h"
#include "reports/ui/U_FenetreModification.h"
#include "yearend/partners/PagesApercu2072.h"
#include "yearend/partners/qt/Apercu2072.h"
#include "foundation/KELFormater.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/qt/F_SelectionTitreGratuit.h"

namespace kel {

using associesqt::EntierEdit;
using associesqt::Texte;

namespace {

// The keys of a surface or value edit, each checked on the text before it: Filtre returns false to refuse the key.
class TFiltreTouchesTVVI : public QObject {
public:
  // The filter is made a child of the edit, so Qt deletes it with the edit; that is why Construire
  // can create the two filters with new and keep no pointer to them.
  TFiltreTouchesTVVI(QLineEdit* Edit, std::function<bool(QLineEdit&, QKeyEvent&)> Filtre)
      : QObject(Edit), FFiltre(std::move(Filtre)) {
    Edit->installEventFilter(this);
  }

protected:
  // Only a key that types one printable character is judged. Arrows give no text and Backspace
  // gives a control character, so editing and moving keys always pass. Text put in by setText or
  // insert is no key press and does not come through here either.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->text().size() != 1 || !k->text()[0].isPrint()) return false;
    // The two conventions are opposite: Filtre returns true to accept the key, while an event
    // filter returns true to stop the event, hence the negation.
    return !FFiltre(*static_cast<QLineEdit*>(Objet), *k);
  }

private:
  // Called with the edit as it stands before the key takes effect, so a filter has to work out
  // what the text would become.
  std::function<bool(QLineEdit&, QKeyEvent&)> FFiltre;
};

// A figure, a minus or the decimal separator: what a number field takes; a letter is no part of one.
bool ToucheNombre(QChar C) { return C.isDigit() || C == '-' || C == ',' || C == '.'; }

// A surface or value typed: blanks dropped, "," or "." as decimal separator; 0 when unreadable.
double LireReelTVVI(const QLineEdit* E) {
  QString t = E->text();
  t.remove(' ').remove(QChar(0xA0)).remove(QChar(0x202F)).replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

std::string AnneesDeclarationImmeubleTVVI(int32_t Reference) {
  // The final false leaves the query closed, so that both parameters can be set before Open. The
  // requests created without it, as in ChargerListes, are read at once.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_TEXTE = :REF AND TVVI_CODE LIKE :MOTIF", false);
  q->ParamByName("REF").SetAsString(std::to_string(Reference));
  q->ParamByName("MOTIF").SetAsString("*IM*_REF");
  q->Open();
  std::string texte, precedente;
  for (q->First(); !q->Eof(); q->Next()) {
    // The year is the first four characters of the cell's code. Several cells of one declaration
    // can name the same building, so a year equal to the previous row's is skipped: rows of 2023,
    // 2023 and 2024 give "2023;2024". No row gives an empty text.
    const std::string annee = Trim(q->FieldByName("TVVI_CODE").AsString()).substr(0, 4);
    if (annee == precedente) continue;
    precedente = annee;
    texte += (texte.empty() ? "" : ";") + annee;
  }
  return texte;
}

namespace {

const char* const AideReferenceComptable =
    "En cas de cession d'un immeuble les extra comptable régénérés permettent de conserver le rang initial de l'immeuble "
    "le liant ainsi toujours aux mêmes comptes d'exercice en exercice. La déclaration 2072 pourra alors afficher "
    "automatiquement les comptes des recettes/dépenses sans tenir compte du nouveau rang de l'immeuble du fait d'une "
    "cession.\n\n"
    "Exemple : Un immeuble de rang 3 aura comme compte 70603 et un immeuble de rang 4 aura comme compte 70604. Après la "
    "cession du n°3, l'immeuble de rang 4 passera alors en 3ème position mais conservera toujours son numéro d'origine, "
    "le 4, permettant ainsi de continuer la comptabilisation sur les comptes du même rang qu'à l'origine soit 70604 "
    "(permettant un comparatif par exercice). La déclaration 2072 présentera alors au regard de l'immeuble 3 les "
    "comptes 70604.";

// The rank in this array is the rank in Listes and FInfos, in the names given by Construire and in
// the types of ChargerListes. A list added, removed or moved must change in all of them, or codes
// would be read from and stored in another list's column.
const char* const ColonnesListes[] = {"IMM_NATURE_A", "IMM_NATURE_B", "IMM_DEDUCTION_AMORT", "IMM_DEDUCTION_SPE"};

// A null column counts as 0. ValiderImmeuble compares through this function too, so a null number
// facing a blank edit is no change and does not cause the record to be stored.
int32_t EntierChamp(TKELTable& T, const char* Champ) { return T.FieldByName(Champ).IsNull() ? 0 : T.FieldByName(Champ).AsInteger(); }
// A number of 0 is shown as a blank edit, so null and 0 look the same on the card.
QString EntierAffiche(int32_t Valeur) { return Valeur == 0 ? QString() : QString::number(Valeur); }

const char* const MessageImmeubleIntrouvable = "Une erreur est survenue, l'immeuble n'a pas été retrouvé !";

}  // namespace

// FMillesimeEnCours must be set before Construire, which writes it into the captions of the two
// CERFA buttons. The closing question is handed to ConfirmerFermeture, which can refuse the
// closing.
TFormGestionImmeuble::TFormGestionImmeuble(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "IMMEUBLE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableImmeuble");
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  FApercu2072 = std::make_unique<TApercu2072>();
  // The building's pages ask before a modified page is validated on closing.
  FApercu2072->ModificationFDP().Feuille().FermeOp = foDemander;
  FMillesimeEnCours = MillesimeEtats("2050-1");
  Construire();
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

// Defined in this file, where Apercu2072.h is included: destroying the unique_ptr to TApercu2072
// needs the complete type.
TFormGestionImmeuble::~TFormGestionImmeuble() = default;

// The pages are asked for by the building's rank, not by its key. AfficherImmeuble sets the rank
// to -1 when there is no building, when the record is still being inserted or when no rank was
// found; there is then nothing to preview.
void TFormGestionImmeuble::Previsualiser2072(bool Precedent) {
  if (FIndiceImmeuble == -1) {
    AfficherMessage(MsgImmeubleNonTrouve2072, mtInformation, mbOKSeul);
    return;
  }
  const std::vector<std::string> codes = PagesImmeuble2072(FIndiceImmeuble);
  // The year before for this preview only, put back whatever happens.
  struct TAnnee {
    // A reference to the member itself, so that the destructor writes the former year back into
    // the card and not into a copy.
    int32_t& Millesime;
    int32_t Avant;
    ~TAnnee() { Millesime = Avant; }
  } annee{FMillesimeEnCours, FMillesimeEnCours};
  // Lowered only once the guard has taken the former value. With a current year of 2024 the
  // preview runs for 2023; the return on Cancel, an exception and the normal end all go through
  // the guard's destructor and bring back 2024.
  if (Precedent) --FMillesimeEnCours;
  // The buttons are passed as a set of bits, one per button. Anything other than OK, closing the
  // box included, gives up the preview.
  if (AfficherMessage(MsgAvertissementCerfaImmeuble, mtWarning, (1u << mbOK) | (1u << mbCancel)) != mrOk) return;
  FApercu2072->Previsualiser(codes, FIndiceImmeuble, FMillesimeEnCours);
}

void TFormGestionImmeuble::OuvrirAidePlan2072() {
  // The document is looked up in the folder of the current year: for 2024 the path ends in
  // "/2024/Aide2072IM.pdf". The preview of the year before has no effect here, as it puts the year
  // back when it ends.
  KELExecuter::LancePrg(ParametrageCommun().RepEtat + "/" + std::to_string(FMillesimeEnCours) + "/Aide2072IM.pdf", "", true);
}

// Builds the controls of both contexts once, on the same card. Which of them show is decided at
// each opening by AfficherContexte, and the handlers that depend on the context read AppelTVVI
// when they run, not here.
void TFormGestionImmeuble::Construire() {
  setObjectName("FormGestionImmeuble");
  setWindowTitle("Immeuble");
  EditNumero = associesqt::Edit(this, "EditNumero", 4, true);
  EditVoie = associesqt::Edit(this, "EditVoie", 26);
  EditComplement = associesqt::Edit(this, "EditComplement", 26);
  EditCodePostal = associesqt::Edit(this, "EditCodePostal", 5);
  EditVille = associesqt::Edit(this, "EditVille", 26);
  EditLieuDit = associesqt::Edit(this, "EditLieuDit", 26);
  LabelPays = new QLabel(this);
  LabelPays->setObjectName("LabelPays");
  BtnPays = associesqt::Bouton(this, "BtnPays", "...");
  BtnAucunPays = associesqt::Bouton(this, "BtnAucunPays", "Aucun");
  CheckBoxAnnee = new QCheckBox(QString::fromUtf8("En cas d'acquisition de l'immeuble au cours de l'année, cochez la case"), this);
  CheckBoxAnnee->setObjectName("CheckBoxAnnee");
  EditAnneeAcquisition = associesqt::Edit(this, "EditAnneeAcquisition", 4, true);
  EditNbLocaux = associesqt::Edit(this, "EditNbLocaux", 4, true);
  EditReferenceComptable = associesqt::Edit(this, "EditReferenceComptable", 4, true);
  LabelAideReference = new QLabel(QString::fromUtf8(AideReferenceComptable), this);
  LabelAideReference->setObjectName("LabelAideReference");
  LabelAideReference->setWordWrap(true);
  EditReference = associesqt::Edit(this, "EditReference", 9, true);
  // In the TVVI context the reference is checked as soon as the edit is left, without waiting for
  // the building to be stored. Outside it the field is hidden and the check does not apply.
  connect(EditReference, &QLineEdit::editingFinished, this, [this] {
    if (!FAffichage && AppelTVVI) ExecuterActionFenetre([this] { QuitterReference(); });
  });
  EditNatureTVVI = associesqt::Edit(this, "EditNatureTVVI", 50);
  EditNatureTVVI->setReadOnly(true);
  EditUnite = associesqt::Edit(this, "EditUnite", 26);
  EditUnite->setReadOnly(true);
  EditPieces = associesqt::Edit(this, "EditPieces", 4, true);
  EditSurface = associesqt::Edit(this, "EditSurface", 12);
  EditValeur = associesqt::Edit(this, "EditValeur", 15);
  // The surface key by key: built, "." types the decimal separator, which is refused with more than two characters after
  // the caret, and a third decimal is refused; unbuilt, no separator. A letter is refused in the surface and the value.
  new TFiltreTouchesTVVI(EditSurface, [this](QLineEdit& E, QKeyEvent& K) {
    const QChar c = K.text()[0];
    // Applies before any other rule, and the minus sign passes it. What follows only restricts
    // where a separator or a digit may go.
    if (!ToucheNombre(c)) return false;
    const QString t = E.text();
    const int curseur = E.cursorPosition();
    if (c == ',' || c == '.') {
      // The characters after the caret would become decimals. In "1234", a separator typed before
      // "34" is accepted and gives "12,34"; typed before "234" it is refused, as three decimals
      // would follow. With no nature chosen FNatureB is empty, so the separator is refused as for
      // an unbuilt property. A second separator passes only when a selection is there to be
      // replaced.
      if (FNatureB != "B" || t.size() - curseur > 2 || (t.contains(',') && !E.hasSelectedText())) return false;
      if (c == '.') {
        // The comma is inserted here, replacing any selection, and the key itself is then refused;
        // accepting it would add the point after the comma.
        E.insert(",");
        return false;
      }
      return true;
    }
    if (c.isDigit()) {
      // Only a digit typed after the separator is limited. In "12,34" with the caret at the end,
      // two decimals already follow the comma and the digit is refused; with the caret before the
      // comma it is accepted and lengthens the whole part. A selection lifts the limit, since the
      // digit replaces it.
      const int sep = static_cast<int>(t.indexOf(','));
      if (sep >= 0 && sep < curseur && t.size() - sep - 1 == 2 && !E.hasSelectedText()) return false;
    }
    return true;
  });
  new TFiltreTouchesTVVI(EditValeur, [](QLineEdit&, QKeyEvent& K) {
    // Unlike the surface, the value accepts a blank between groups of figures: LireReelTVVI drops
    // it, so "250 000" reads 250000. There is no rule on position or decimals here.
    const QChar c = K.text()[0];
    return ToucheNombre(c) || c == ' ';
  });
  EditAnneesTVVI = associesqt::Edit(this, "EditAnneesTVVI", 250);
  EditAnneesTVVI->setReadOnly(true);
  RadioBati = new QRadioButton(QString::fromUtf8("Bâti"), this);
  RadioBati->setObjectName("RadioBati");
  RadioNonBati = new QRadioButton(QString::fromUtf8("Non bâti"), this);
  RadioNonBati->setObjectName("RadioNonBati");
  BtnNatureTVVI = associesqt::Bouton(this, "BtnNatureTVVI", "...");
  BtnUnite = associesqt::Bouton(this, "BtnUnite", "...");
  CheckBoxJouissance = new QCheckBox("Jouissance gratuite", this);
  CheckBoxJouissance->setObjectName("CheckBoxJouissance");
  CheckBoxIncTVVI = new QCheckBox(QString::fromUtf8("Ne pas inclure dans la déclaration"), this);
  CheckBoxIncTVVI->setObjectName("CheckBoxIncTVVI");
  // Connected to clicked, which Qt emits for a user's click and not for setChecked.
  // AfficherImmeuble can therefore set the radio buttons without ChangerBati wiping the values
  // just loaded.
  connect(RadioBati, &QRadioButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChangerBati(true); }); });
  connect(RadioNonBati, &QRadioButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChangerBati(false); }); });
  connect(BtnNatureTVVI, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirNatureTVVI(); }); });
  connect(BtnUnite, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirUniteTVVI(); }); });
  // In the same order as ColonnesListes: the loop pairs name and list by rank alone.
  const char* nomsListes[] = {"ComboNatureA", "ComboNatureB", "ComboDeductionAmort", "ComboDeductionSpe"};
  for (size_t i = 0; i < Listes.size(); ++i) {
    Listes[i] = new QComboBox(this);
    Listes[i]->setObjectName(nomsListes[i]);
  }
  connect(BtnPays, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirPays(); }); });
  connect(BtnAucunPays, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AucunPays(); }); });
  // Ticked on a stored building: the year of the exercise's end is its year of acquisition.
  connect(CheckBoxAnnee, &QCheckBox::clicked, this, [this](bool Coche) {
    // A building being inserted is left out, as is the ticking done while a record is displayed.
    // Only the edit is filled; the column is written by the next ValiderImmeuble. Unticking the
    // box leaves the year as it stands.
    if (!FAffichage && Coche && FTable->State() != dsInsert) {
      int a = 0, m = 0, j = 0;
      DecodeDate(FinExercice(), a, m, j);
      EditAnneeAcquisition->setText(QString::number(a));
    }
  });

  // The helper receives the addresses of the button members and fills them, so these buttons can
  // be used only after this call. The search handler chooses between the two searches at the
  // click, because the context can change from one opening to the next.
  QHBoxLayout* navigation = associesqt::BoutonsFiche(
      this, {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier, &BitBtnAjouter, &BitBtnChercher, &BitBtnSupprimer},
      [this](TDBNavigator::TBouton B) { Deplacer(B); }, [this] { AjouterImmeuble(); },
      [this] { AppelTVVI ? ChercherImmeubleTVVI() : ChercherImmeuble(); }, [this] { SupprimerImmeubleCourant(); });
  BitBtnImmGratuit = associesqt::Bouton(this, "BitBtnImmGratuit", "&Imm. gratuit...");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnImmGratuit, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ImmeubleGratuit(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  BtnCerfaPrecedent = associesqt::Bouton(this, "BtnCerfaPrecedent", "");
  BtnCerfaCourant = associesqt::Bouton(this, "BtnCerfaCourant", "");
  // The captions are written once, from the same year that Previsualiser2072 uses: for 2024 they
  // read 2023 and 2024.
  BtnCerfaPrecedent->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", FMillesimeEnCours - 1)));
  BtnCerfaCourant->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", FMillesimeEnCours)));
  BtnAidePlan = associesqt::Bouton(this, "BtnAidePlan", "2072 Plan comptable Immeuble");
  connect(BtnCerfaPrecedent, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(true); }); });
  connect(BtnCerfaCourant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(false); }); });
  connect(BtnAidePlan, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirAidePlan2072(); }); });

  auto* adresse = new QGroupBox(QString::fromUtf8("Cerfa - 2072 AN1"), this);
  auto* fAdresse = new QFormLayout(adresse);
  // The group and its form layout are kept in members because AfficherContexte later changes the
  // title and hides some of the rows.
  FGroupeAdresse = adresse;
  FFormAdresse = fAdresse;
  fAdresse->addRow(QString::fromUtf8("Numéro"), EditNumero);
  fAdresse->addRow(QString::fromUtf8("Voie"), EditVoie);
  fAdresse->addRow(QString::fromUtf8("Complément"), EditComplement);
  fAdresse->addRow(QString::fromUtf8("Lieu-dit, hameau"), EditLieuDit);
  fAdresse->addRow(QString::fromUtf8("Code postal"), EditCodePostal);
  fAdresse->addRow(QString::fromUtf8("Ville"), EditVille);
  fAdresse->addRow(QString::fromUtf8("Pays"), associesqt::RangeePays(LabelPays, BtnPays, BtnAucunPays));
  fAdresse->addRow(CheckBoxAnnee);
  fAdresse->addRow(QString::fromUtf8("Année d'acquisition"), EditAnneeAcquisition);
  fAdresse->addRow(QString::fromUtf8("Nombre de locaux"), EditNbLocaux);
  auto* natures = new QGroupBox(QString::fromUtf8("Natures et déductions"), this);
  FGroupeNatures = natures;
  auto* fNatures = new QFormLayout(natures);
  fNatures->addRow(QString::fromUtf8("Nature de l'immeuble"), Listes[lNatureA]);
  fNatures->addRow(QString(), Listes[lNatureB]);
  fNatures->addRow(QString::fromUtf8("Déduction au titre de l'amortissement :"), Listes[lDeductionAmort]);
  fNatures->addRow(QString::fromUtf8("Déduction spécifique :"), Listes[lDeductionSpe]);
  auto* reference = new QGroupBox(QString::fromUtf8("Recettes et Dépenses"), this);
  FGroupeRecettes = reference;
  auto* fReference = new QFormLayout(reference);
  fReference->addRow(QString::fromUtf8("Référence initiale de l'immeuble (plan comptable)"), EditReferenceComptable);
  fReference->addRow(LabelAideReference);

  GroupeReferenceTVVI = new QGroupBox(QString::fromUtf8("Référence"), this);
  GroupeReferenceTVVI->setObjectName("GroupeReferenceTVVI");
  (new QFormLayout(GroupeReferenceTVVI))->addRow(QString::fromUtf8("Référence de l'immeuble"), EditReference);
  GroupeTVVI = new QGroupBox(QString::fromUtf8("Déclaration TVVI"), this);
  GroupeTVVI->setObjectName("GroupeTVVI");
  auto* fTvvi = new QFormLayout(GroupeTVVI);
  auto* lBati = new QHBoxLayout;
  lBati->addWidget(RadioBati);
  lBati->addWidget(RadioNonBati);
  lBati->addStretch();
  fTvvi->addRow(lBati);
  auto* lNature = new QHBoxLayout;
  lNature->addWidget(EditNatureTVVI, 1);
  lNature->addWidget(BtnNatureTVVI);
  fTvvi->addRow("Nature", lNature);
  // This label and the one for the rooms are kept in members so that AfficherNatureTVVI can hide
  // them with their edits; otherwise a label would remain beside an empty place.
  FLabelUnite = new QLabel(QString::fromUtf8("Unité de surface"), GroupeTVVI);
  auto* lUnite = new QHBoxLayout;
  lUnite->addWidget(EditUnite, 1);
  lUnite->addWidget(BtnUnite);
  fTvvi->addRow(FLabelUnite, lUnite);
  FLabelPieces = new QLabel(QString::fromUtf8("Nombre de pièces"), GroupeTVVI);
  fTvvi->addRow(FLabelPieces, EditPieces);
  fTvvi->addRow("Surface", EditSurface);
  fTvvi->addRow(QString::fromUtf8("Valeur vénale au 1er janvier de l'année"), EditValeur);
  fTvvi->addRow(CheckBoxJouissance);
  fTvvi->addRow(CheckBoxIncTVVI);
  fTvvi->addRow(QString::fromUtf8("Immeuble présent dans la déclaration de l'année"), EditAnneesTVVI);
  // Hidden until the first opening, when AfficherContexte shows them if the TVVI context was asked
  // for.
  GroupeReferenceTVVI->hide();
  GroupeTVVI->hide();

  auto* boutons = new QVBoxLayout;
  boutons->addLayout(navigation);
  for (QPushButton* b : {BitBtnAjouter, BitBtnChercher, BitBtnSupprimer, BitBtnImmGratuit}) boutons->addWidget(b);
  boutons->addStretch();
  for (QPushButton* b : {BtnCerfaPrecedent, BtnCerfaCourant, BtnAidePlan}) boutons->addWidget(b);
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(GroupeReferenceTVVI);
  gauche->addWidget(adresse);
  gauche->addWidget(natures);
  gauche->addWidget(reference);
  gauche->addWidget(GroupeTVVI);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  resize(760, 640);
  ApresCreation();
}

int TFormGestionImmeuble::AfficherFeuille() { return ExecuterModal(*this); }

// The modified flag is cleared at each opening, so it speaks of this opening only. The steps that
// follow depend on their order: the lists must be loaded before AfficherImmeuble, which looks the
// stored codes up in them, and the table must stand on the right building before it is displayed.
void TFormGestionImmeuble::showEvent(QShowEvent* Event) {
  FImmModifie = false;
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    // A building created by this call is not written through FTable, so the table is read again;
    // otherwise the search below could miss it.
    if (CreerPremierImmeuble() != 0) FTable->Refresh();
    ChargerListes();
    AfficherContexte();
    // A key of 0 means no particular building and opens on the first one. Any other key must
    // exist: showing another building in its place would let the user change the wrong one, so the
    // opening fails with a message.
    if (Immeuble != 0) {
      if (!FTable->Locate("IMM_CODE", {Variant(Immeuble)}, {})) throw EGestion(MessageImmeubleIntrouvable);
    } else {
      FTable->First();
    }
    AfficherImmeuble();
  });
}

// Fills the four lists in one query, the constant TYPE telling which table a row comes from. The
// rule to keep is that row n of a combo box is entry n of the matching FInfos; PositionnerListes
// and CodeListe convert between row and code on that basis alone.
void TFormGestionImmeuble::ChargerListes() {
  static const int Types[] = {2, 3, 4, 5};
  for (size_t i = 0; i < Listes.size(); ++i) {
    FInfos[i].clear();
    // Entry 0 of each list has an empty code and stands for no choice. It is displayed as a blank
    // row, its "0" label being replaced below.
    FInfos[i].emplace_back("", "0");
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR",
      "SELECT EDI_LIB, EDI_CODE, 5 AS TYPE FROM EDI_RF5 UNION ALL SELECT EDI_LIB, EDI_CODE, 4 AS TYPE FROM EDI_RF4 UNION ALL "
      "SELECT EDI_LIB, EDI_CODE, 2 AS TYPE FROM EDI_RF2 UNION ALL SELECT EDI_LIB, EDI_CODE, 3 AS TYPE FROM EDI_RF3");
  // Each row goes to the list whose type it carries. A row of EDI_RF4 has TYPE 4, which is at rank
  // 2 in Types, so it joins FInfos[2], the list bound to IMM_DEDUCTION_AMORT.
  for (; !q->Eof(); q->Next())
    for (size_t i = 0; i < Listes.size(); ++i)
      if (q->FieldByName("TYPE").AsInteger() == Types[i])
        FInfos[i].emplace_back(q->FieldByName("EDI_CODE").AsString(), q->FieldByName("EDI_LIB").AsString());
  FAffichage = true;
  for (size_t i = 0; i < Listes.size(); ++i) {
    Listes[i]->clear();
    for (const TInfosImmeubleEDI& info : FInfos[i])
      Listes[i]->addItem(info.Code().empty() ? QString() : QString::fromStdString(info.Libelle()));
  }
  FAffichage = false;
}

// From stored code to row. An empty code, or one that is not in the list, selects row 0, the blank
// one, so the previous building's choice never stays displayed.
void TFormGestionImmeuble::PositionnerListes() {
  for (size_t i = 0; i < Listes.size(); ++i) {
    const std::string code = FTable->IsEmpty() && FTable->State() != dsInsert ? std::string() : FTable->FieldByName(ColonnesListes[i]).AsString();
    int ligne = 0;
    for (size_t l = 1; l < FInfos[i].size() && !code.empty(); ++l)
      if (FInfos[i][l].Code() == code) {
        ligne = static_cast<int>(l);
        break;
      }
    Listes[i]->setCurrentIndex(ligne);
  }
}

// From row to code, the reverse of PositionnerListes. No selection (-1) and the blank row (0) both
// give an empty code; the upper bound protects against a combo box longer than its list.
std::string TFormGestionImmeuble::CodeListe(TListe Liste) const {
  const int ligne = Listes[Liste]->currentIndex();
  return ligne <= 0 || ligne >= static_cast<int>(FInfos[Liste].size()) ? std::string() : FInfos[Liste][static_cast<size_t>(ligne)].Code();
}

// Loads the current record into the controls and into the members that hold codes, such as FPays
// and FNatureTVVI. FAffichage is raised meanwhile so that the handlers testing it ignore these
// changes. All controls are loaded in both contexts, the hidden ones too, because ValiderImmeuble
// writes them back.
void TFormGestionImmeuble::AfficherImmeuble() {
  FAffichage = true;
  // An empty table still has a record to show while one is being inserted, hence the test on the
  // state. When this is true no field is read and every control is cleared.
  const bool vide = FTable->IsEmpty() && FTable->State() != dsInsert;
  TKELTable& t = *FTable;
  const auto texte = [&](const char* Champ) { return vide ? QString() : QString::fromStdString(t.FieldByName(Champ).AsString()); };
  EditNumero->setText(vide ? QString() : EntierAffiche(EntierChamp(t, "IMM_NUMV")));
  EditVoie->setText(texte("IMM_NATV"));
  EditComplement->setText(texte("IMM_CPLT"));
  EditLieuDit->setText(texte("IMM_LIEU_HAM"));
  EditCodePostal->setText(texte("IMM_CP"));
  EditVille->setText(texte("IMM_BUR"));
  // The label shows the country's name, so the code itself is kept in FPays, from which
  // ValiderImmeuble stores it.
  FPays = vide ? std::string() : t.FieldByName("IMM_PAYS").AsString();
  LabelPays->setText(QString::fromStdString(Trim(FPays).empty() ? std::string() : LibellePaysEDI(FPays)));
  CheckBoxAnnee->setChecked(!vide && !t.FieldByName("IMM_ANNEE").IsNull() && t.FieldByName("IMM_ANNEE").AsBoolean());
  EditAnneeAcquisition->setText(vide ? QString() : EntierAffiche(EntierChamp(t, "IMM_ANN_ACQ")));
  EditNbLocaux->setText(vide ? QString() : EntierAffiche(EntierChamp(t, "IMM_NBLOC")));
  // A record being inserted is not stored yet and therefore has no rank. The -1 also makes the
  // title fall back to plain "Immeuble" and blocks the 2072 preview.
  FIndiceImmeuble = vide || t.State() == dsInsert ? -1 : ObtenirRangImmeuble(EntierChamp(t, "IMM_CODE"));
  setWindowTitle(FIndiceImmeuble == -1 ? QString("Immeuble") : QString::fromUtf8("Immeuble n° %1").arg(FIndiceImmeuble));
  // In the 2072 context a building that has a rank and no accounts reference yet takes its rank, stored at once; the
  // TVVI context only shows it.
  if (!AppelTVVI && !vide && t.State() != dsInsert && EntierChamp(t, "IMM_REF_CPT") == 0 && FIndiceImmeuble != -1) {
    // Done before the edit below is filled, so that the new reference is displayed at once. It is
    // written only while the column is 0: a building first shown at rank 4 gets 4 and keeps it
    // when a sale later moves it to rank 3.
    ModeEdition(t);
    t.FieldByName("IMM_REF_CPT").SetAsInteger(FIndiceImmeuble);
    Valider(t);
  }
  EditReferenceComptable->setText(vide ? QString() : EntierAffiche(EntierChamp(t, "IMM_REF_CPT")));
  PositionnerListes();
  if (AppelTVVI) {
    // A reference of 0 shows the building's key.
    FRefImm = vide ? 0 : EntierChamp(t, "IMM_REF");
    if (FRefImm == 0 && !vide) FRefImm = EntierChamp(t, "IMM_CODE");
    EditReference->setText(vide ? QString() : QString::number(FRefImm));
    // The same column as the second nature list of the 2072 context. Here "B" means built and "NB"
    // unbuilt; any other content leaves both radio buttons off.
    FNatureB = vide ? std::string() : Trim(t.FieldByName("IMM_NATURE_B").AsString());
    // No nature is represented by "0", never by an empty text, since SansNatureTVVI recognises a
    // building without nature by that value.
    FNatureTVVI = vide || Trim(t.FieldByName("IMM_NATURE_TVVI").AsString()).empty() ? "0" : Trim(t.FieldByName("IMM_NATURE_TVVI").AsString());
    FUnite = vide ? std::string() : Trim(t.FieldByName("IMM_UNI_SUR").AsString());
    // Qt does not let setChecked(false) turn off the checked button of an exclusive group.
    // Exclusivity is lifted for the time of the update so that a building without nature can show
    // both buttons off.
    RadioBati->setAutoExclusive(false);
    RadioNonBati->setAutoExclusive(false);
    RadioBati->setChecked(FNatureB == "B");
    RadioNonBati->setChecked(FNatureB == "NB");
    RadioBati->setAutoExclusive(true);
    RadioNonBati->setAutoExclusive(true);
    EditPieces->setText(vide ? QString() : EntierAffiche(EntierChamp(t, "IMM_NPIECES")));
    const double surface = vide || t.FieldByName("IMM_SUR").IsNull() ? 0 : t.FieldByName("IMM_SUR").AsFloat();
    // An unbuilt surface is shown without decimals, in line with the key filter, which refuses a
    // separator for it. Zero or null leaves the edit blank.
    EditSurface->setText(surface == 0 ? QString() : QString::fromStdString(FNatureB == "NB" ? Format("%.0f", surface) : FloatToStr(surface)));
    const double valeur = vide || t.FieldByName("IMM_VAL").IsNull() ? 0 : t.FieldByName("IMM_VAL").AsFloat();
    EditValeur->setText(valeur == 0 ? QString() : QString::fromStdString(KELFormater::Nombre(Currency::DepuisDouble(valeur), ktcMonnetaireSansCts)));
    CheckBoxJouissance->setChecked(!vide && !t.FieldByName("IMM_ATT").IsNull() && t.FieldByName("IMM_ATT").AsBoolean());
    CheckBoxIncTVVI->setChecked(!vide && !t.FieldByName("IMM_INC").IsNull() && t.FieldByName("IMM_INC").AsBoolean());
    // The declarations are searched by the building's reference, not by its key; a reference of 0
    // is not searched.
    EditAnneesTVVI->setText(QString::fromStdString(FRefImm > 0 ? AnneesDeclarationImmeubleTVVI(FRefImm) : std::string()));
    // Must come after the radio buttons, FNatureTVVI and FUnite are set, as it reads all of them.
    AfficherNatureTVVI();
  }
  FAffichage = false;
}

void TFormGestionImmeuble::AfficherContexte() {
  const bool tvvi = AppelTVVI;
  FGroupeAdresse->setTitle(QString::fromUtf8(tvvi ? "Adresse" : "Cerfa - 2072 AN1"));
  // Hiding the whole row takes its label away too. The hidden edits keep the values loaded by
  // AfficherImmeuble, so storing a building in the TVVI context puts its acquisition year and
  // number of premises back unchanged.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxAnnee, EditAnneeAcquisition, EditNbLocaux})
    FFormAdresse->setRowVisible(w, !tvvi);
  for (QWidget* w : std::initializer_list<QWidget*>{FGroupeNatures, FGroupeRecettes, BitBtnImmGratuit, BtnCerfaPrecedent,
                                                    BtnCerfaCourant, BtnAidePlan})
    w->setVisible(!tvvi);
  GroupeReferenceTVVI->setVisible(tvvi);
  GroupeTVVI->setVisible(tvvi);
}

// Brings the nature, the unit and the visible fields into line with the radio buttons. The
// nature's label comes from EDI_TI1 for a built property and EDI_TI2 for an unbuilt one. The unit
// is shown for unbuilt only and the rooms for built only.
void TFormGestionImmeuble::AfficherNatureTVVI() {
  const bool bati = RadioBati->isChecked(), nonBati = RadioNonBati->isChecked();
  std::string libelle;
  if (bati || nonBati) {
    // Kept when the code has no row in the table read. With neither button checked no query is run
    // and the label stays empty.
    libelle = "Autre qualification";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + (bati ? "EDI_TI1" : "EDI_TI2") + " WHERE EDI_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(FNatureTVVI);
    q->Open();
    if (!q->Eof()) libelle = q->FieldByName("EDI_LIB").AsString();
  }
  EditNatureTVVI->setText(QString::fromStdString(libelle));
  EditUnite->setText(QString::fromStdString(FUnite));
  FLabelUnite->setVisible(nonBati);
  EditUnite->setVisible(nonBati);
  BtnUnite->setVisible(nonBati);
  FLabelPieces->setVisible(bati);
  EditPieces->setVisible(bati);
  BtnNatureTVVI->setEnabled(bati || nonBati);
}

// A nature code belongs to the table of one kind of property, so it cannot survive the change and
// returns to "0". The rooms and the surface are cleared with it, while the value and the two check
// boxes are kept.
void TFormGestionImmeuble::ChangerBati(bool Bati) {
  if (FAffichage) return;
  FNatureB = Bati ? "B" : "NB";
  FNatureTVVI = "0";
  // The unit cannot be chosen for a built property, its button being hidden, so it is set to "m2"
  // here. For an unbuilt one it is emptied and has to be chosen.
  FUnite = Bati ? "m2" : "";
  EditPieces->clear();
  EditSurface->clear();
  AfficherNatureTVVI();
}

void TFormGestionImmeuble::ChoisirNatureTVVI() {
  // Without a choice between built and unbuilt there is no telling which table to offer.
  if (!RadioBati->isChecked() && !RadioNonBati->isChecked()) return;
  std::string code, libelle;
  if (!associesqt::ChoisirLigne("DB_C_PLAQVR",
                                std::string("SELECT EDI_CODE, EDI_LIB FROM ") + (RadioBati->isChecked() ? "EDI_TI1" : "EDI_TI2") +
                                    " ORDER BY EDI_CODE",
                                "EDI_CODE", code, &libelle))
    return;
  // Reached only when a row was chosen; on Cancel the former nature stays. The code is kept in
  // memory until ValiderImmeuble stores it.
  FNatureTVVI = Trim(code);
  AfficherNatureTVVI();
}

void TFormGestionImmeuble::ChoisirUniteTVVI() {
  std::string code;
  if (!associesqt::ChoisirLigne("DB_C_PLAQVR", "SELECT EDI_CODE, EDI_LIB FROM EDI_TI3 ORDER BY EDI_CODE", "EDI_CODE", code, nullptr)) return;
  // Only the member is changed here; the column is written by the next ValiderImmeuble.
  FUnite = Trim(code);
  EditUnite->setText(QString::fromStdString(FUnite));
}

// Tells ConfirmerFermeture that nothing was declared for the building. All four values must be
// blank: once "Bâti" is clicked the unit is "m2" and the answer becomes false, whereas "Non bâti"
// alone leaves it true. The value and the check boxes do not count.
bool TFormGestionImmeuble::SansNatureTVVI() const {
  return FNatureTVVI == "0" && EntierEdit(EditPieces) == 0 && FUnite.empty() && LireReelTVVI(EditSurface) == 0;
}

void TFormGestionImmeuble::done(int Resultat) {
  // The base goes first because the closing can be refused, in which case the card stays visible
  // and must keep its context. The closing question also reads AppelTVVI, so clearing it earlier
  // would apply the other context's rules.
  TFicheBDD::done(Resultat);
  // The TVVI context lasts one opening.
  if (!isVisible()) AppelTVVI = false;
}

// The locality and the country are not looked at: a new building with only those filled in still
// counts as having no address and is dropped on closing.
bool TFormGestionImmeuble::AdresseVide() const {
  return EntierEdit(EditNumero) == 0 && Trim(Texte(EditVoie)).empty() && Trim(Texte(EditComplement)).empty() &&
         Trim(Texte(EditCodePostal)).empty() && Trim(Texte(EditVille)).empty();
}

// Checks the controls, then stores them if something differs from the record. It returns false
// only when a check refused the input, after the message and with the focus on the faulty field.
// Moving, adding, searching and closing all go through it first and stop on false.
bool TFormGestionImmeuble::ValiderImmeuble() {
  TKELTable& t = *FTable;
  // With no table open or no record there is nothing to check, and the caller may go on.
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return true;
  TSaisieImmeuble saisie;
  saisie.Code = EntierChamp(t, "IMM_CODE");
  saisie.Voie = Texte(EditVoie);
  saisie.CodePostal = Texte(EditCodePostal);
  saisie.Ville = Texte(EditVille);
  if (AppelTVVI) {
    int32_t reference = 0;
    // The reference stays unset when the edit is blank or holds no whole number, which tells the
    // check apart from a typed 0. When it is unset and the check passes, FRefImm is kept below.
    if (!Trim(Texte(EditReference)).empty() && TryStrToInt(Trim(Texte(EditReference)), reference)) saisie.Reference = reference;
    saisie.ReferenceInitiale = FRefImm;
    saisie.NatureTVVI = FNatureTVVI;
    saisie.NatureB = FNatureB;
    saisie.UniteSurface = FUnite;
    saisie.Surface = LireReelTVVI(EditSurface);
  }
  const TControleImmeuble controle = ControlerSaisieImmeuble(saisie, AppelTVVI);
  if (!controle.Valide()) {
    KelMessageDlg::Afficher(controle.Message, mtWarning, mbOKSeul);
    // The check decides whether the refused reference is replaced by the former one or left for
    // the user to correct.
    if (controle.Restaurer) EditReference->setText(QString::number(FRefImm));
    const std::string& c = controle.Champ;
    // The reference is the default when the refused column is none of those below. For the nature
    // and the unit the focus goes to their buttons, as their edits are read-only.
    QWidget* champ = EditReference;
    if (c == "IMM_NATV") champ = EditVoie;
    else if (c == "IMM_CP") champ = EditCodePostal;
    else if (c == "IMM_BUR") champ = EditVille;
    else if (c == "IMM_NATURE_TVVI") champ = BtnNatureTVVI;
    else if (c == "IMM_SUR") champ = EditSurface;
    else if (c == "IMM_UNI_SUR") champ = BtnUnite;
    champ->setFocus();
    return false;
  }
  struct TValeur {
    const char* Champ;
    std::string Texte;
  };
  // These lists drive both the comparison and the writing, so a column added here is covered by
  // both. Controls hidden in the current context are listed too and carry the values loaded by
  // AfficherImmeuble. Only IMM_NATURE_B changes source, its list being replaced by the radio
  // buttons in the TVVI context.
  const std::vector<TValeur> textes = {{"IMM_NATV", saisie.Voie},
                                       {"IMM_CPLT", Texte(EditComplement)},
                                       {"IMM_LIEU_HAM", Texte(EditLieuDit)},
                                       {"IMM_CP", saisie.CodePostal},
                                       {"IMM_BUR", saisie.Ville},
                                       {"IMM_PAYS", FPays},
                                       {"IMM_NATURE_A", CodeListe(lNatureA)},
                                       {"IMM_NATURE_B", AppelTVVI ? FNatureB : CodeListe(lNatureB)},
                                       {"IMM_DEDUCTION_AMORT", CodeListe(lDeductionAmort)},
                                       {"IMM_DEDUCTION_SPE", CodeListe(lDeductionSpe)}};
  const std::vector<std::pair<const char*, int32_t>> entiers = {{"IMM_NUMV", EntierEdit(EditNumero)},
                                                                {"IMM_ANN_ACQ", EntierEdit(EditAnneeAcquisition)},
                                                                {"IMM_NBLOC", EntierEdit(EditNbLocaux)},
                                                                {"IMM_REF_CPT", EntierEdit(EditReferenceComptable)}};
  std::vector<TValeur> textesTVVI;
  std::vector<std::pair<const char*, int32_t>> entiersTVVI;
  // Pointers, so the TVVI lists are seen with the content they receive just below. Outside the
  // TVVI context they stay empty and their columns are neither compared nor written.
  const std::vector<TValeur>* const listesTextes[] = {&textes, &textesTVVI};
  const std::vector<std::pair<const char*, int32_t>>* const listesEntiers[] = {&entiers, &entiersTVVI};
  std::vector<std::pair<const char*, double>> reels;
  std::vector<std::pair<const char*, bool>> booleens{{"IMM_ANNEE", CheckBoxAnnee->isChecked()}};
  if (AppelTVVI) {
    textesTVVI = {{"IMM_NATURE_TVVI", FNatureTVVI}, {"IMM_UNI_SUR", FUnite}};
    entiersTVVI = {{"IMM_REF", saisie.Reference.value_or(FRefImm)}, {"IMM_NPIECES", EntierEdit(EditPieces)}};
    reels = {{"IMM_SUR", saisie.Surface}, {"IMM_VAL", LireReelTVVI(EditValeur)}};
    booleens.emplace_back("IMM_ATT", CheckBoxJouissance->isChecked());
    booleens.emplace_back("IMM_INC", CheckBoxIncTVVI->isChecked());
  }
  // Null reads as false here and as 0 for the reals, so an untouched blank field is not taken for
  // a change.
  const auto booleen = [&t](const char* Champ) { return !t.FieldByName(Champ).IsNull() && t.FieldByName(Champ).AsBoolean(); };
  const auto reel = [&t](const char* Champ) { return t.FieldByName(Champ).IsNull() ? 0.0 : t.FieldByName(Champ).AsFloat(); };
  // A record already being inserted or edited is stored even when no value differs; returning
  // early would leave it pending while the caller moves elsewhere.
  bool change = t.State() == dsInsert || t.State() == dsEdit;
  for (const std::vector<TValeur>* l : listesTextes)
    for (const TValeur& v : *l) change = change || t.FieldByName(v.Champ).AsString() != v.Texte;
  for (const auto* l : listesEntiers)
    for (const auto& [champ, valeur] : *l) change = change || EntierChamp(t, champ) != valeur;
  // Reals are compared with a margin, since a stored value and the same value read back from its
  // text may differ in the last digits.
  for (const auto& [champ, valeur] : reels) change = change || std::fabs(reel(champ) - valeur) > 1e-9;
  for (const auto& [champ, valeur] : booleens) change = change || booleen(champ) != valeur;
  // An unchanged building is not put in edit mode and does not raise FImmModifie, so simply
  // browsing the buildings reports nothing to the caller.
  if (!change) return true;
  ModeEdition(t);
  // Once one value differs, all the listed columns are written, not just the changed one; a whole
  // number that was null thus becomes 0.
  for (const std::vector<TValeur>* l : listesTextes)
    for (const TValeur& v : *l) t.FieldByName(v.Champ).SetAsString(v.Texte);
  for (const auto* l : listesEntiers)
    for (const auto& [champ, valeur] : *l) t.FieldByName(champ).SetAsInteger(valeur);
  for (const auto& [champ, valeur] : reels) t.FieldByName(champ).SetAsFloat(valeur);
  for (const auto& [champ, valeur] : booleens) t.FieldByName(champ).SetAsBoolean(valeur);
  // The accepted reference becomes the initial one, so that a later refusal puts back this value
  // and not the one from before.
  FRefImm = saisie.Reference.value_or(FRefImm);
  Valider(t);
  FImmModifie = true;
  return true;
}

// Checks the reference alone and stores nothing, the rest of the building possibly being
// incomplete at this point. ValiderImmeuble checks it again with the other fields.
bool TFormGestionImmeuble::QuitterReference() {
  TKELTable& t = *FTable;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return true;
  TSaisieImmeuble saisie;
  // A building being inserted is passed with key 0, as no stored row carries its key yet.
  saisie.Code = t.State() == dsInsert ? 0 : EntierChamp(t, "IMM_CODE");
  int32_t reference = 0;
  if (!Trim(Texte(EditReference)).empty() && TryStrToInt(Trim(Texte(EditReference)), reference)) saisie.Reference = reference;
  saisie.ReferenceInitiale = FRefImm;
  const TControleImmeuble controle = ControlerReferenceImmeuble(saisie);
  if (controle.Valide()) return true;
  KelMessageDlg::Afficher(controle.Message, mtWarning, mbOKSeul);
  if (controle.Restaurer) EditReference->setText(QString::number(FRefImm));
  EditReference->setFocus();
  return false;
}

void TFormGestionImmeuble::Deplacer(TDBNavigator::TBouton Bouton) {
  // The input is stored before the cursor moves, since the controls describe the record being
  // left. A refusal keeps the card on that record.
  if (!ValiderImmeuble()) return;
  switch (Bouton) {
    case TDBNavigator::nbFirst: FTable->First(); break;
    case TDBNavigator::nbPrior: FTable->Prior(); break;
    case TDBNavigator::nbNext: FTable->Next(); break;
    default: FTable->Last(); break;
  }
  AfficherImmeuble();
}

// Stores the current building, checks the limit, then prepares the new one. The new record stays
// pending after this method: the next successful ValiderImmeuble stores it, and closing the card
// without an address cancels it.
void TFormGestionImmeuble::AjouterImmeuble() {
  if (!ValiderImmeuble()) return;
  if (!AjoutImmeublePossible()) {
    KelMessageDlg::Afficher("Vous avez atteint le nombre maximale d'immeuble", mtInformation, mbOKSeul);
    return;
  }
  // The reference and the key are both worked out before Append, from the stored buildings only.
  const int32_t reference = ProchaineReferenceImmeuble();
  int32_t code = 1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(IMM_CODE) AS DERNIER FROM IMMEUBLE");
    // MAX is null on an empty table, so the first building gets key 1; with 7 as the highest key
    // the next one gets 8.
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  FTable->Append();
  FTable->FieldByName("IMM_CODE").SetAsInteger(code);
  FTable->FieldByName("IMM_REF").SetAsInteger(reference);
  // Displayed in the insertion state, so no rank is searched and no accounts reference is stored;
  // that happens when the stored building is next displayed in the 2072 context.
  AfficherImmeuble();
  EditAnneeAcquisition->clear();
  // A new building is in no declaration yet, whatever a former building of its reference was in.
  EditAnneesTVVI->clear();
  EditNumero->setFocus();
}

// The chooser works on FSource, the card's own table, so the choice moves the table itself and the
// building only has to be displayed again.
void TFormGestionImmeuble::ChercherImmeuble() {
  if (!ValiderImmeuble()) return;
  if (associesqt::ChercherFiche(FSource, "IMM_NATV",
                                {{"IMM_NATV", "Voie"}, {"IMM_NUMV", "N°"}, {"IMM_CP", "Code postal"}, {"IMM_BUR", "Commune"},
                                 {"IMM_CODE", "Code"}}))
    AfficherImmeuble();
}

// Works on a copy in memory because the nature's label is not a column of the table. The rows are
// copied and labelled, the user chooses in the copy, and the chosen key then places the real
// table.
void TFormGestionImmeuble::ChercherImmeubleTVVI() {
  if (!ValiderImmeuble()) return;
  // The rows of the table with their nature's label, for the time of the choice (EDI_TI1 for a built property, EDI_TI2
  // otherwise); the key first, as the chooser gives back the row chosen by the first field of a list that is no table.
  TMemTable lignes;
  const TField& cle = FTable->FieldByName("IMM_CODE");
  lignes.FieldDefs().Add(cle.FieldName(), cle.DataType(), cle.Size());
  for (int i = 0; i < FTable->FieldCount(); ++i) {
    const TField& f = *FTable->Fields()[i];
    // The key was already defined first, so it is skipped here; defining it twice would give the
    // copy two fields of the same name.
    if (&f != &cle) lignes.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
  }
  // The labels are cut to the same 25 characters below, so the two lengths must change together.
  lignes.FieldDefs().Add("LIB_NATURE", ftString, 25);
  lignes.Open();
  for (int i = 0; i < FTable->FieldCount(); ++i) {
    const TField& f = *FTable->Fields()[i];
    TField& copie = lignes.FieldByName(f.FieldName());
    // Label and visibility are properties of the field objects and not of their definitions, so
    // they are copied separately once the fields exist.
    copie.SetDisplayLabel(f.DisplayLabel());
    copie.SetVisible(f.Visible());
  }
  lignes.FieldByName("LIB_NATURE").SetDisplayLabel("Nature");
  // Taken before the rows are loaded, so that it does not depend on where the loading leaves the
  // table's cursor.
  const int32_t courant = FTable->IsEmpty() ? 0 : EntierChamp(*FTable, "IMM_CODE");
  lignes.LoadFromDataSet(*FTable, mtcpoAppend);
  // Labels already found, by kind of property and code: thirty buildings sharing three natures
  // take three queries. A code without a label is kept as an empty text and is not asked for
  // again.
  std::map<std::pair<bool, std::string>, std::string> natures;
  const auto nature = [&natures](bool Bati, const std::string& Code) {
    const auto n = natures.find({Bati, Code});
    if (n != natures.end()) return n->second;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + (Bati ? "EDI_TI1" : "EDI_TI2") + " WHERE EDI_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(Code);
    q->Open();
    return natures[{Bati, Code}] = q->Eof() ? std::string() : utf8::Debut(q->FieldByName("EDI_LIB").AsString(), 25);
  };
  for (lignes.First(); !lignes.Eof(); lignes.Next()) {
    // Only the copy in memory is edited and posted; the building table is not touched by this
    // loop.
    lignes.Edit();
    lignes.FieldByName("LIB_NATURE").SetAsString(
        nature(lignes.FieldByName("IMM_NATURE_B").AsString() == "B", lignes.FieldByName("IMM_NATURE_TVVI").AsString()));
    lignes.Post();
  }
  lignes.First();
  // Lets the chooser open on the building displayed on the card. Without a current building it
  // opens on the first row.
  if (courant != 0) lignes.Locate("IMM_CODE", {Variant(courant)}, {});
  // Declared after the copy it points to, so it is destroyed first.
  TDataSource source;
  source.SetDataSet(&lignes);
  if (!associesqt::ChercherFiche(source, "IMM_NATV",
                                 {{"IMM_NATV", "Voie"}, {"IMM_NUMV", "N°"}, {"IMM_CP", "Code postal"}, {"IMM_BUR", "Commune"},
                                  {"LIB_NATURE", "Nature"}, {"IMM_CODE", "Code"}}))
    return;
  // The choice has left the copy on the chosen row, and its key finds the same building in the
  // real table. A null key becomes 0 and ends in the error below if no building has that key.
  const int32_t choisi = lignes.FieldByName("IMM_CODE").IsNull() ? 0 : lignes.FieldByName("IMM_CODE").AsInteger();
  if (!FTable->Locate("IMM_CODE", {Variant(choisi)}, {})) throw EGestion(MessageImmeubleIntrouvable);
  AfficherImmeuble();
}

void TFormGestionImmeuble::SupprimerImmeubleCourant() {
  TKELTable& t = *FTable;
  // The flag is raised after the deletion, so a deletion that fails with an exception leaves it as
  // it was.
  const auto supprimer = [this](int32_t Code) {
    SupprimerImmeuble(Code);
    FImmModifie = true;
  };
  if (!associesqt::SupprimerFiche(t, t.IsEmpty() && t.State() != dsInsert, "IMM_CODE", supprimer)) return;
  // After the last building is deleted there is nothing left to show and the card closes.
  // ConfirmerFermeture then finds the table empty, gives back 0 and accepts.
  if (t.IsEmpty()) {
    close();
    return;
  }
  AfficherImmeuble();
}

void TFormGestionImmeuble::ChoisirPays() {
  associesqt::ChoisirPaysFiche(FPays, LabelPays);
}

// Clears the code and its label together; the record changes only at the next ValiderImmeuble.
void TFormGestionImmeuble::AucunPays() {
  FPays.clear();
  LabelPays->clear();
}

void TFormGestionImmeuble::ImmeubleGratuit() {
  // The selection is given only the building's key, so a building just added must be stored before
  // it opens. An empty table has no key to give.
  if (!ValiderImmeuble() || (FTable->IsEmpty() && FTable->State() != dsInsert)) return;
  TFormSelectionTitreGratuit selection(this);
  selection.Immeuble = EntierChamp(*FTable, "IMM_CODE");
  selection.AfficherFeuille();
}

// Decides whether the card may close and leaves in Immeuble the key of the building shown, or 0.
// The order of the cases matters: the two that abandon the input come before the check, which
// could otherwise refuse a building the user never filled in.
bool TFormGestionImmeuble::ConfirmerFermeture() {
  TKELTable& t = *FTable;
  if (!t.Active()) return true;
  Immeuble = t.IsEmpty() && t.State() != dsInsert ? 0 : EntierChamp(t, "IMM_CODE");
  // In the TVVI context a building without any nature data is left as it was.
  if (AppelTVVI && SansNatureTVVI()) {
    // Cancelling may bring the table back to another building, so the key is read again on the
    // next line. Nothing typed on the card is stored in this case, the address included.
    if (t.State() == dsEdit || t.State() == dsInsert) t.Cancel();
    Immeuble = t.IsEmpty() ? 0 : EntierChamp(t, "IMM_CODE");
    return true;
  }
  // A new building left without an address is dropped.
  if (t.State() == dsInsert && AdresseVide()) {
    // Immeuble held the key of the new building, which will not exist; after the cancellation it
    // takes the key of the record the table returns to, or 0 when none is left.
    t.Cancel();
    Immeuble = t.IsEmpty() ? 0 : EntierChamp(t, "IMM_CODE");
    return true;
  }
  // Starts at false so that an action that does not reach its end, for instance on an error while
  // storing, keeps the card open with the input still in it.
  bool valide = false;
  ExecuterActionFenetre([&] { valide = ValiderImmeuble(); });
  return valide;
}

}  // namespace kel
