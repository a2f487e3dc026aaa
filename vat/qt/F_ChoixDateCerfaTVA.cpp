// The VAT return window (see F_ChoixDateCerfaTVA.h).
#include "vat/qt/F_ChoixDateCerfaTVA.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "vat/qt/ApercusPagesTVA.h"
#include "vat/qt/F_AvertGenTVA.h"
#include "vat/qt/F_EditionEtatControleTVA.h"
#include "vat/qt/F_PerimetreAUTVA.h"
#include "vat/qt/F_SaisieHT.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/controls/ControleTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/PagesDeclarationTVA.h"
#include "vat/returns/RubriquesDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

namespace {

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// True as soon as the query returns one row. The query object is a temporary, so it is released at
// the end of the expression and no cursor stays open behind the later updates of the same tables.
bool ExisteRequete(const std::string& Sql) { return !KELBdd::CreerRequete("DB_D_COMPTA", Sql)->Eof(); }

// The digits of the date box; 0 when they are not a number.
int32_t Entier(const QString& Texte) {
  // Callers cut the "MM/YYYY" text by position: "03/2024" gives 3 from mid(0, 2) and 2024 from
  // mid(3, 4). A blank or half-typed part gives 0 here, and a month of 0 then fails in
  // TryEncodeDate, which is where bad input is reported.
  int32_t v = 0;
  return TryStrToInt(Texte.trimmed().toStdString(), v) ? v : 0;
}

// The boxes of page "3517SCA122" whose VAT opens no detail.
bool SansDetail3517SCA122(const std::string& Ref) {
  // The comparison is exact and case-sensitive, so a reference must be spelled as in this list:
  // "06" matches, "6" does not.
  static const char* const Boites[] = {"5A", "5B", "06", "6C", "07", "08", "8B", "09", "9A", "10", "AA", "AB", "AC", "11", "12", "13"};
  for (const char* b : Boites)
    if (Ref == b) return true;
  return false;
}

// Accepts both path separators and upper-cases the result, because the double-click handler
// compares it with an upper-case literal: "etats\3517sca122.vre" becomes "3517SCA122.VRE". A path
// without a separator is taken whole.
std::string NomFichierSeul(const std::string& Chemin) {
  const size_t p = Chemin.find_last_of("/\\");
  return UpperCase(p == std::string::npos ? Chemin : Chemin.substr(p + 1));
}

}  // namespace

// One callback shared by all instances of the window. It is empty until something assigns it, so
// each use tests it first; without it, the "@LANCER" buttons do nothing.
std::function<void(TModificationFDP&, const std::string&, int32_t)> TFormChoixDateCerfaTVA::ExecuterActionChamp;

// Defined here, where the preview and page-editing classes are complete types: unique_ptr needs
// that to delete them.
TFormChoixDateCerfaTVA::~TFormChoixDateCerfaTVA() = default;

// Builds three pairs of a preview and an editing window: the form, the refund request and the TIC
// annex. They exist before the body runs, which BrancherApercus relies on when it attaches their
// handlers. The widgets are created with this window as their parent, and Qt deletes them with it.
TFormChoixDateCerfaTVA::TFormChoixDateCerfaTVA(QWidget* Parent)
    : TFicheBDD(Parent),
      FPrevisualisation(std::make_unique<TPrevisualisation>()),
      FPrevisualisationRemb(std::make_unique<TPrevisualisation>()),
      FPrevisualisationTIC(std::make_unique<TPrevisualisation>()),
      FModificationFDP(std::make_unique<TModificationFDP>()),
      FModificationFDPRemb(std::make_unique<TModificationFDP>()),
      FModificationFDPTIC(std::make_unique<TModificationFDP>()) {
  setObjectName("FormChoixDateCerfaTVA");
  setWindowTitle(QString::fromUtf8("Génération d'une déclaration"));
  auto* labelDate = new QLabel("Date", this);
  MaskEditDate = ZoneMoisAnneeEditionTVA(this, "MaskEditDate");
  LabelCerfa = new QLabel(this);
  LabelCerfa->setObjectName("LabelCerfa");
  const auto Case = [this](const char* Nom, const char* Texte) { return CaseEditionTVA(this, Nom, Texte); };
  CheckBoxEditerEtatControle =
      Case("CheckBoxEditerEtatControle", "Editer l'état de contrôle (uniquement sur une nouvelle génération)");
  CheckBoxDetailEcr = Case("CheckBoxDetailEcr", "Détail des écritures");
  CheckBoxAnnexe3310 = Case("CheckBoxAnnexe3310", "Générer 3310-A");
  CheckBoxGenerationDeclaNeant = Case("CheckBoxGenerationDeclaNeant", "Génération d'une déclaration à néant");
  CheckBoxControlerTVA = Case("CheckBoxControlerTVA", "Contrôler la TVA avant génération");
  CheckBoxGenAcompteCP = Case("CheckBoxGenAcompteCP", "Génération de l'acompte congés payés");
  ContexteInfoAcompte = new QLabel(this);
  ContexteInfoAcompte->setObjectName("ContexteInfoAcompte");
  ContexteInfoAcompte->setText("?");
  ContexteInfoAcompte->setToolTip(QString::fromUtf8(
      "La possibilité de générer une déclaration de TVA pour acompte période de congés payés\n"
      "est ouverte sur les périodes mensuelles des mois de juin et juillet.\n"
      "La régularisation de l'acompte se fera le mois suivant, soit le mois de juillet soit le mois d'août."));
  XPBitBtnSocMembresTVAAssujetti = new QPushButton(QString::fromUtf8("Sociétés &membres"), this);
  XPBitBtnSocMembresTVAAssujetti->setObjectName("XPBitBtnSocMembresTVAAssujetti");
  // In a Qt dialog a button is auto-default unless told otherwise, and Enter could then press this
  // one instead of the OK button.
  XPBitBtnSocMembresTVAAssujetti->setAutoDefault(false);
  BoutonsOKAnnulerEditionTVA(this, BitBtnOK, BitBtnAnnuler);

  connect(MaskEditDate, &QLineEdit::textChanged, this, [this] { MajAcompteCP(); });
  // This option and the paid-leave instalment exclude each other. Ticking one unticks the other,
  // whose own handler then runs with Coche false and unticks nothing further, so the two handlers
  // cannot loop.
  connect(CheckBoxGenerationDeclaNeant, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenAcompteCP->setChecked(false);
    MajAcompteCP();
  });
  // While the instalment is ticked the nil return is also disabled; unticking it, by hand or from
  // the handler above, enables it again.
  connect(CheckBoxGenAcompteCP, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenerationDeclaNeant->setChecked(false);
    CheckBoxGenerationDeclaNeant->setEnabled(!Coche);
  });
  // The detail of entries is an option of the control statement, so it is cleared and greyed out
  // as soon as the statement is not wanted.
  connect(CheckBoxEditerEtatControle, &QCheckBox::toggled, this, [this](bool Coche) {
    if (!Coche) CheckBoxDetailEcr->setChecked(false);
    CheckBoxDetailEcr->setEnabled(Coche);
  });
  connect(XPBitBtnSocMembresTVAAssujetti, &QPushButton::clicked, this, [this] { SocietesMembres(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* date = new QHBoxLayout;
  date->addWidget(labelDate);
  date->addWidget(MaskEditDate);
  date->addWidget(LabelCerfa, 1);
  auto* acompte = new QHBoxLayout;
  acompte->addWidget(CheckBoxGenAcompteCP);
  acompte->addWidget(ContexteInfoAcompte);
  acompte->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(XPBitBtnSocMembresTVAAssujetti);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(date);
  for (QCheckBox* c : {CheckBoxEditerEtatControle, CheckBoxDetailEcr, CheckBoxAnnexe3310, CheckBoxGenerationDeclaNeant,
                       CheckBoxControlerTVA})
    principal->addWidget(c);
  principal->addLayout(acompte);
  principal->addLayout(boutons);
  // Hidden until Preparer decides. BitBtnOKClick takes a box that is not hidden as leave to write
  // the dossier's annex option.
  CheckBoxAnnexe3310->hide();
  BrancherApercus();
  ApresCreation();
}

// Table is only borrowed and must stay alive while the window is open: CalculerReport looks up the
// amount to carry forward in it. The result is true only when Generer ran to its end and closed
// the window with mrOk; a refusal or an error leaves the window open for another try.
bool TFormChoixDateCerfaTVA::GenererCerfa(TMemTable* Table) {
  ModeOuvertureTVA = TModeOuvertureTVA::moTVAGeneration;
  TableReport = Table;
  return ExecuterModal(*this) == mrOk;
}

// Runs a return without opening this window: it fills the same fields as a user would and calls
// the OK handler directly. An Assujetti outside 0 to 3 leaves TypeAssujetti as it was. A non-empty
// Regime replaces the dossier's own VAT type for the length of the call, through CTDosReg and
// TypeTVA.
void TFormChoixDateCerfaTVA::AfficherCERFA(int32_t AnneeCerfa, int32_t MoisCerfa, bool Groupe, const std::string& Regime,
                                           int32_t Assujetti) {
  if (Assujetti >= 0 && Assujetti <= 3) TypeAssujetti = static_cast<TTypeTVAAssujetti>(Assujetti);
  DeclGroupe = Groupe;
  CTDosReg = Trim(Regime);
  ModeOuvertureTVA = TModeOuvertureTVA::moTVAInteraction;
  TableReport = nullptr;
  try {
    // Preparer has to come before the date is set, since it puts its own proposed period in the
    // box. Month 3 of 2024 is written "03/2024", the fixed positions that BitBtnOKClick reads
    // back.
    Preparer();
    MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", MoisCerfa, AnneeCerfa)));
    BitBtnOKClick();
  } catch (...) {
    // The regime and the opening mode are put back on the failing path as well as on the normal
    // one; otherwise the next ordinary generation would run with this call's regime and without a
    // carry-forward.
    CTDosReg.clear();
    ModeOuvertureTVA = TModeOuvertureTVA::moTVAGeneration;
    throw;
  }
  CTDosReg.clear();
  ModeOuvertureTVA = TModeOuvertureTVA::moTVAGeneration;
}

// The one place that chooses between the forced regime and the dossier's. Code that needs the VAT
// type should go through it so that labels, checks and the generation context agree.
TTypeTVA TFormChoixDateCerfaTVA::TypeTVA() const {
  return CTDosReg.empty() ? TypeTVADossier() : TypeTVARegime(CTDosReg);
}

// Each show event prepares the window again, so the ticked options and the typed date do not
// survive a hide and show.
void TFormChoixDateCerfaTVA::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Preparer();
  MaskEditDate->setFocus();
}

// Sets every option from TypeAssujetti, DeclGroupe and CTDosReg, which must therefore be assigned
// beforehand. It also serves AfficherCERFA, where the window is not shown: setVisible still clears
// a child's hidden state there, which is why the handlers test isHidden for some boxes.
void TFormChoixDateCerfaTVA::Preparer() {
  const bool annexe = TypeAssujetti == TTypeTVAAssujetti::tta3310A;
  const bool unique = TypeAssujetti == TTypeTVAAssujetti::ttaUnique;
  CheckBoxGenerationDeclaNeant->setChecked(false);
  CheckBoxGenerationDeclaNeant->setEnabled(true);
  CheckBoxGenerationDeclaNeant->setVisible(!annexe);
  CheckBoxControlerTVA->setChecked(false);
  // Offered where the program gave the control its windows.
  CheckBoxControlerTVA->setVisible(!annexe && !unique && FenetresControleTVA() != nullptr);
  // Hidden first, because only the CA3 branch below may show it again. For the other VAT types it
  // stays hidden and the OK handler leaves the stored option alone.
  CheckBoxAnnexe3310->hide();

  const TTypeTVA type = TypeTVA();
  std::string nom;
  if (type == TTypeTVA::ttvaCA3) {
    nom = annexe ? "3310-A (Taxes assimilées)"
                 : TypeAssujetti == TTypeTVAAssujetti::ttaMembre ? "CA3 (3310-M-AU)" : "CA3";
    // The annex is the group's own return for the 3310-A kind: always made; otherwise the dossier's option.
    CheckBoxAnnexe3310->setVisible(!DeclGroupe && TypeAssujetti != TTypeTVAAssujetti::ttaMembre && !unique);
    // For the 3310-A kind the box is ticked and locked; for the others it starts from the
    // dossier's option and may be changed.
    CheckBoxAnnexe3310->setChecked(annexe || AnnexeTVA());
    CheckBoxAnnexe3310->setEnabled(!annexe);
  } else if (type == TTypeTVA::ttvaCA12) {
    nom = "CA12";
  } else if (type == TTypeTVA::ttvaCA12A) {
    nom = "CA12A";
  }
  const int32_t periodicite = PeriodiciteTVA();
  // Any periodicity other than 0 or 1 is labelled annual.
  nom += periodicite == 0 ? " (Mensuelle)" : periodicite == 1 ? " (Trimestrielle)" : " (Annuelle)";
  if (DeclGroupe) nom += " : Tête de Groupe";
  LabelCerfa->setText(QString::fromStdString("Génération " + nom));

  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DebutExercice(), ad, md, jd);
  DecodeDate(FinExercice(), af, mf, jf);
  MaskEditDate->setText(QString::fromStdString(
      ProchainePeriodeDeclaration(ad, md, jd, af, mf, jf, static_cast<int32_t>(TypeAssujetti), DeclGroupe)));

  // Group, annex and single-taxpayer returns get no control statement. The box is ticked below
  // even when it is hidden, which has no effect because Generer also requires it to be visible.
  const bool sansEtat = DeclGroupe || annexe || unique;
  CheckBoxEditerEtatControle->setVisible(!sansEtat);
  CheckBoxDetailEcr->setVisible(!sansEtat);
  CheckBoxEditerEtatControle->setChecked(true);
  CheckBoxDetailEcr->setEnabled(true);
  CheckBoxDetailEcr->setChecked(false);

  const bool acompte = AcompteCongesPayesPossible(type) || TypeAssujetti == TTypeTVAAssujetti::ttaMembre;
  CheckBoxGenAcompteCP->setChecked(false);
  CheckBoxGenAcompteCP->setVisible(acompte);
  ContexteInfoAcompte->setVisible(acompte);
  // Called explicitly although a date change triggers it too: the date was set before the
  // instalment box got its new visibility, and MajAcompteCP does nothing while that box is hidden.
  // Setting an unchanged text would not emit the signal either.
  MajAcompteCP();
  XPBitBtnSocMembresTVAAssujetti->setVisible(unique);
}

// The whole date is checked although only the year is passed on, so a year beside an impossible
// month such as "13/2024" is refused before the perimeter window opens.
void TFormChoixDateCerfaTVA::SocietesMembres() {
  TDateTime premier = 0;
  const QString texte = MaskEditDate->text();
  if (!TryEncodeDate(Entier(texte.mid(3, 4)), Entier(texte.mid(0, 2)), 1, premier)) {
    Avertir("La date indiquée est incorrecte !");
    return;
  }
  TFormPerimetreAUTVA perimetre(this);
  perimetre.GenerationDeclarationAssujettiUnique = true;
  perimetre.AnneeDeclaration = Entier(texte.mid(3, 4));
  perimetre.AfficherFeuille(true);
}

// Returns the reason to refuse the period, or an empty string when it may be generated. The tests
// run in order and the first failure gives the message. It only reads the tables, so it can run
// before the period is locked.
std::string TFormChoixDateCerfaTVA::ControlerAssujetti(int32_t Mois, int32_t Annee) const {
  const std::string groupe = BooleenSQLTVA(DeclGroupe);
  // Looks for a stored return of one month and one kind, leaving out instalments and keeping to
  // the same group setting as the return being prepared.
  auto Existe = [&groupe](int32_t M, int32_t A, int32_t Genre) {
    return ExisteRequete(Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = "
                                "FALSE AND CT_GROUPE = %s AND CT_ASSUJETTI = %d",
                                A, M, groupe, Genre));
  };
  // A member return cannot be added to a month that already has a return of kind 0, unless
  // EstDebutExerciceSansDeclaration accepts that month.
  if (TypeAssujetti == TTypeTVAAssujetti::ttaMembre && Existe(Mois, Annee, 0) &&
      !EstDebutExerciceSansDeclaration(Annee, Mois))
    return "Il existe déjà une déclaration à la date indiquée, veuillez la supprimer pour la généner à nouveau.";
  if (TypeAssujetti == TTypeTVAAssujetti::ttaUnique && !ExisteRequete("SELECT TOP 1 RCT_CODE FROM RAU_CERFA_TVA"))
    return "La génération de la déclaration assujetti unique nécessite au préalable de générer le formulaire du "
           "\"Périmètre AU\" !";
  const std::string typeAU = Trim(DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU);
  // With dossier type "A", the annex and the single-taxpayer return need the member return (kind
  // 1) of the same month to be stored first.
  if (typeAU == "A" &&
      (TypeAssujetti == TTypeTVAAssujetti::tta3310A || TypeAssujetti == TTypeTVAAssujetti::ttaUnique) &&
      !Existe(Mois, Annee, 1))
    return Format("Veuillez générer au préalable la déclaration 3310-M-AU de %d/%d !", Mois, Annee);
  if (typeAU == "M" && TypeAssujetti == TTypeTVAAssujetti::ttaMembre) {
    // Member returns must follow one another without a gap. The very first one is accepted, and so
    // is a month already stored; otherwise the month before must exist. With January 2024 as the
    // last stored return, February passes and March is refused.
    const bool aucune = !ExisteRequete(Format(
        "SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = FALSE AND CT_GROUPE = %s AND CT_ASSUJETTI = 1", groupe));
    // January looks at December of the year before: 1/2024 checks 12/2023.
    const bool precedente = Mois == 1 ? Existe(12, Annee - 1, 1) : Existe(Mois - 1, Annee, 1);
    if (!aucune && !Existe(Mois, Annee, 1) && !precedente) return "Veuillez générer au préalable les déclarations précédentes !";
  }
  if (DeclGroupe && Annee < 2012) return "Attention, les déclarations de groupe sont disponibles à partir de 2012 !";
  return std::string();
}

// Finds the return that comes before this one and reads its amount to carry forward from
// TableReport. Nouveau tells that no return is stored for the period, and then every regular
// return is a candidate. Zero is returned for groups, for the annex and single-taxpayer kinds, in
// interaction mode and when no earlier return exists.
Currency TFormChoixDateCerfaTVA::CalculerReport(int32_t Mois, int32_t Annee, bool Nouveau) const {
  if (DeclGroupe || (TypeAssujetti != TTypeTVAAssujetti::ttaNonConcerne && TypeAssujetti != TTypeTVAAssujetti::ttaMembre))
    return Currency();
  if (ModeOuvertureTVA == TModeOuvertureTVA::moTVAInteraction || AucuneDeclarationTVA()) return Currency();
  struct TDecl {
    int32_t Annee, Mois, Genre;
    bool Groupe;
  };
  // The regular returns in the order of their key; for a stored return, those before it.
  std::vector<TDecl> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CT_ANNEE, CT_MOIS, CT_ASSUJETTI, CT_GROUPE FROM CERFA_TVA WHERE CT_ACOMPTE = FALSE ORDER BY "
                     "CT_ANNEE, CT_MOIS, CT_GROUPE, CT_ASSUJETTI");
  for (q->First(); !q->Eof(); q->Next()) {
    TDecl d{q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger(), q->Fields()[2]->AsInteger(),
            q->Fields()[3]->AsBoolean()};
    // Year and month are joined into one sortable number: when regenerating 03/2024 the loop stops
    // at 202403 and keeps 202402 as the last candidate. This depends on the ORDER BY starting with
    // year and month.
    if (!Nouveau && d.Annee * 100 + d.Mois >= Annee * 100 + Mois) break;
    liste.push_back(d);
  }
  q.reset();
  if (liste.empty()) return Currency();
  // Group returns, kinds 2 and 3 and the start-of-year entries without a return hold no amount
  // this return can carry on. When the last row is one of them, the row before it is used.
  auto Ecartee = [](const TDecl& d) {
    return d.Groupe || d.Genre == 2 || d.Genre == 3 || EstDebutExerciceSansDeclaration(d.Annee, d.Mois);
  };
  size_t n = liste.size() - 1;
  if (Ecartee(liste[n]) && n > 0) --n;
  const TDecl& choisie = liste[n];
  if (EstDebutExerciceSansDeclaration(choisie.Annee, choisie.Mois)) return Currency();
  // The table is scanned fully for kind 0 before kind 1, so a kind 0 row wins when the month has
  // both, whatever the row order.
  if (TableReport != nullptr && TableReport->Active())
    for (int32_t genre : {0, 1})
      for (TableReport->First(); !TableReport->Eof(); TableReport->Next())
        if (TableReport->FieldByName("CT_ANNEE").AsInteger() == choisie.Annee &&
            TableReport->FieldByName("CT_MOIS").AsInteger() == choisie.Mois &&
            TableReport->FieldByName("CT_ASSUJETTI").AsInteger() == genre)
          return TableReport->FieldByName("A_REPORTER").AsCurrency();
  // Reached when a previous return exists but the table is missing, closed or has no row for it.
  // Failing stops the generation, where returning zero would silently drop the carry-forward.
  throw EGestion(Format("Déclaration %.2d/%d non trouvée !", choisie.Mois, choisie.Annee));
}

// Returns true when generation may go on: the VAT type or the year is not concerned, no VAT code
// uses a withdrawn line, or the user answers yes to the warning that lists them.
bool TFormChoixDateCerfaTVA::AnciensCodesLignesAcceptes(int32_t Annee) const {
  const TTypeTVA type = TypeTVA();
  if ((type != TTypeTVA::ttvaCA12 && type != TTypeTVA::ttvaCA12A) || Annee <= 2014) return true;
  // The CA12 collected lines the form no longer has; "5B" went with the 2021 form.
  const std::string anciennes = Annee <= 2020 ? "\"05\", \"6B\", \"5B\"" : "\"05\", \"6B\"";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX, TVA_CA12_COL FROM TVA WHERE TVA_CA12_COL IN (" + anciennes +
                         ") ORDER BY TVA_CODE");
  std::string taux, detail;
  const std::string nouvelle = type == TTypeTVA::ttvaCA12 ? "10" : "08";
  for (q->First(); !q->Eof(); q->Next()) {
    // Both texts grow in the same pass: the rates make the summary sentence and the details one
    // line per VAT code. An empty detail therefore means that no row matched.
    taux += FloatToStr(q->Fields()[1]->AsFloat()) + " ";
    detail += Format("Code TVA : %-16s", q->Fields()[0]->AsString()) + "     Code Ligne : " + q->Fields()[2]->AsString() +
              "     Nouveau code ligne : " + nouvelle + "\r\n";
  }
  if (detail.empty()) return true;
  return KelMessageDlg::Afficher("Veuillez ajuster le paramétrage des codes TVA.\r\nVous générez une déclaration avec "
                                 "d'anciens codes lignes pour les taux suivants : " +
                                     taux + "\r\nEtes-vous sûr de vouloir continuer ?\r\n\r\n" + detail,
                                 mtConfirmation, mbYesNo) == mrYes;
}

// Keeps the instalment box enabled only for a month that allows it and while no nil return is
// ticked. It reads the month from the first two characters, so it copes with a date that is still
// being typed.
void TFormChoixDateCerfaTVA::MajAcompteCP() {
  if (CheckBoxGenAcompteCP->isHidden()) return;
  const int32_t mois = Entier(MaskEditDate->text().left(2));
  CheckBoxGenAcompteCP->setEnabled(EstMoisAcompteCongesPayes(mois) && !CheckBoxGenerationDeclaNeant->isChecked());
}

// Checks run from the cheapest to the most binding: date, kind of return, right to modify, lock,
// then the question about old line codes. Each refusal returns with the window still open, so the
// user can correct the period.
void TFormChoixDateCerfaTVA::BitBtnOKClick() {
  // The control only informs: the return goes on whatever its answer.
  if (!CheckBoxControlerTVA->isHidden() && CheckBoxControlerTVA->isChecked() && FenetresControleTVA() != nullptr) {
    TControleTVA controle(*FenetresControleTVA());
    controle.ControlerTVA(true, true);
  }
  // Not hidden means the annex choice applies to this return. It is saved in the dossier's
  // parameters before the date is checked, so the choice is kept even when the period is then
  // refused. The record must be in edit mode before the field is set.
  if (!CheckBoxAnnexe3310->isHidden()) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    KELBdd::EditerEnreg(parametre);
    parametre.FieldByName("PAR_ANNEXE_TVA").SetAsBoolean(CheckBoxAnnexe3310->isChecked());
    KELBdd::ValiderOuAnnulerEnreg(parametre);
  }
  const QString texte = MaskEditDate->text();
  const int32_t mois = Entier(texte.mid(0, 2));
  const int32_t annee = Entier(texte.mid(3, 4));
  TDateTime premier = 0;
  // A date before day 0 of TDateTime is refused along with one that does not exist.
  if (!TryEncodeDate(annee, mois, 1, premier) || premier < 0) {
    Avertir("La date indiquée est incorrecte !");
    return;
  }
  MoisEnCours = static_cast<uint16_t>(mois);
  AnneeEnCours = static_cast<uint16_t>(annee);
  const std::string refus = ControlerAssujetti(mois, annee);
  if (!refus.empty()) {
    Avertir(refus);
    return;
  }
  // Clears the automatic preview and print requests on every exit from here on, exceptions
  // included, so that they apply to one run only.
  struct TFinAuto {
    TFormChoixDateCerfaTVA& F;
    ~TFinAuto() { F.PrevisualisationAuto = F.ImpressionAuto = false; }
  } finAuto{*this};
  // Read once before the guard can clear the flags. A preview or print alone changes nothing that
  // the modification right protects, so the callback is not asked; when no callback is set,
  // modification is allowed.
  const bool apercuSeul = PrevisualisationAuto || ImpressionAuto;
  if (!apercuSeul && AutoriserModification &&
      !AutoriserModification(annee, mois, false, DeclGroupe, static_cast<int32_t>(TypeAssujetti))) {
    Avertir("Cette déclaration a déjà été transmise et vous n'êtes pas autorisé à la modifier");
    return;
  }
  // Another user on the period: the lock service has told who.
  if (EstDeclarationTVAVerrouillee(mois, annee, false, true)) return;
  if (!AnciensCodesLignesAcceptes(annee)) return;
  // Anything thrown as a std::exception during generation is shown as a message. Since done(mrOk)
  // was not reached, the window stays open.
  try {
    Generer(mois, annee);
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
  }
}

// Fills the context, lets TGenerationDeclarationTVA prepare the return, then shows in turn the
// errors, the control statement and the pages. Once Preparer has succeeded, g.Terminer is called
// on the normal path even when the user stopped at the errors, and its argument tells whether to
// store the result.
void TFormChoixDateCerfaTVA::Generer(int32_t mois, int32_t annee) {

  TGenerationDeclarationTVA g;
  TContexteDeclarationTVA& c = g.Contexte;
  c.Annee = annee;
  c.Mois = mois;
  c.TypeTVA = TypeTVA();
  c.Assujetti = TypeAssujetti;
  c.Groupe = DeclGroupe;
  c.Neant = CheckBoxGenerationDeclaNeant->isChecked();
  // isVisible is false while the window itself is not shown, so a return opened through
  // AfficherCERFA is not taken as an instalment.
  c.AcompteCP = CheckBoxGenAcompteCP->isVisible() && CheckBoxGenAcompteCP->isChecked();
  // A stored return of the month is regenerated or modified as the user answers, once the month is locked.
  std::function<TReponseExistantTVA()> existant = [] { return TReponseExistantTVA::Modifier; };
  // In interaction mode the existing return is modified without a question and the carry-forward
  // stays at its default.
  if (ModeOuvertureTVA == TModeOuvertureTVA::moTVAGeneration) {
    // The annex and the single-taxpayer return are looked up under their own kind. The two other
    // kinds are searched together, so a stored return of either one counts as the month's return.
    const std::string genres = TypeAssujetti == TTypeTVAAssujetti::tta3310A || TypeAssujetti == TTypeTVAAssujetti::ttaUnique
                                   ? Format("= %d", static_cast<int>(TypeAssujetti))
                                   : std::string("IN (0, 1)");
    const bool stockee = ExisteRequete(
        Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND CT_GROUPE = "
               "%s AND CT_ASSUJETTI %s",
               annee, mois, BooleenSQLTVA(DeclGroupe), genres));
    existant = [this] { return TFormAvertGenTVA::Demander(this); };
    // Must be known before g.Preparer works on the context. A period that is not stored yet is
    // treated as new, which widens the search in CalculerReport to all regular returns.
    c.Report = CalculerReport(mois, annee, !stockee);
  }
  Report = c.Report;
  g.ApercuSeul = PrevisualisationAuto || ImpressionAuto;
  std::string message;
  // An empty message means the run stops without telling the user anything more, for instance
  // after an answer that declined.
  if (!g.Preparer(existant, message)) {
    if (!message.empty()) Avertir(message);
    return;
  }
  CtCodeEnCours = g.CodeDeclaration();
  bool continuer = true;
  // Only OK in the error window lets the run continue; any other way out skips the statement and
  // the pages and stores nothing. A preview or print alone does not show the errors.
  if (!g.ApercuSeul && !c.Erreurs.empty()) {
    TFormErreursGen erreurs(this);
    for (const std::string& l : c.Erreurs) erreurs.Liste().Ajouter(l);
    erreurs.AfficherLignes();
    continuer = ExecuterModal(erreurs) == mrOk;
  }
  // The statement is offered only for a return computed in this run, not for a stored one that is
  // reopened. Hidden boxes are ignored, whatever their ticked state.
  if (continuer && g.Calculee() && CheckBoxEditerEtatControle->isVisible() && CheckBoxEditerEtatControle->isChecked()) {
    TFormEditionEtatControleTVA etat(this);
    etat.FDetail = CheckBoxDetailEcr->isVisible() && CheckBoxDetailEcr->isChecked();
    etat.AfficherPrevisualisation(mois, annee);
  }
  if (continuer && !c.Neant && !c.AcompteCP) AfficherPages(g);
  // Reopened only to be previewed or printed: not stored again.
  g.Terminer(continuer && !g.ApercuSeul);
  if (continuer) done(mrOk);
}

// ---- The pages -------------------------------------------------------------------------------------------------------

void TFormChoixDateCerfaTVA::BrancherApercus() {
  // The lambdas capture this window, which is sound because it owns the three previews and they
  // are destroyed with it.
  for (TPrevisualisation* p : {FPrevisualisation.get(), FPrevisualisationRemb.get(), FPrevisualisationTIC.get()}) {
    PreparerApercuTVA(*p);
    TFormPrev& m = p->Moniteur();
    m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { PrevisualisationSurEvaluerDynas(M, C); };
  }
  FPrevisualisation->Moniteur().SurApresChargement = [](TFormPrev& M) { ReporterCalculsPagesTVA(M); };
  FPrevisualisationTIC->Moniteur().SurApresChargement = [](TFormPrev& M) { ReporterCalculsPagesTVA(M); };
  // Printing the form goes through ControlerAvantImpression, which also marks the return as
  // printed. The refund and TIC previews below only get the negative-amount question, so printing
  // them does not mark the return.
  FPrevisualisation->Moniteur().SurClickBoutonImprimer = [this](TFormPrev&, bool& Continuer) {
    Continuer = ControlerAvantImpression();
  };
  for (TPrevisualisation* p : {FPrevisualisationRemb.get(), FPrevisualisationTIC.get()})
    p->Moniteur().SurClickBoutonImprimer = [this](TFormPrev&, bool& Continuer) { Continuer = ControlerMontantsNegatifs(); };
  for (TModificationFDP* f : {FModificationFDP.get(), FModificationFDPRemb.get(), FModificationFDPTIC.get()})
    f->Feuille().FermeOp = foValider;
  TFormModificationFDP& fdp = FModificationFDP->Feuille();
  fdp.SurFormShow = [this] { ModificationFDPSurAffilierRubriques(FModificationFDP->Feuille()); };
  fdp.SurCaseDblClick = [this](TCChampDynamique& C) { ModificationFDPSurCaseDblClick(C); };
  fdp.SurRafraichissement = [this](TCModification& F) { ModificationFDPSurRafraichissement(F); };
  fdp.SurControleFermeture = [this](TCModification& F, bool& Fermer) { ModificationFDPSurFormClose(F, Fermer); };
  fdp.SurClickBoutons = [this](TCBouton& B) { ModificationFDPSurClickBoutons(B.Instructions); };
  // The refund and TIC pages run their linked documents with the return's year.
  for (TModificationFDP* f : {FModificationFDPRemb.get(), FModificationFDPTIC.get()})
    f->Feuille().SurClickBoutons = [this, f](TCBouton& B) {
      // FGeneration is set only while AfficherPages runs, and it supplies the year to pass on. The
      // linked document is left alone when either it or the callback is missing.
      if (FGeneration != nullptr && B.Instructions.find("@LANCER") != std::string::npos && ExecuterActionChamp)
        ExecuterActionChamp(*f, B.Instructions, FGeneration->Contexte.Annee);
    };
  FModificationFDPTIC->Feuille().SurCaseValider = [this](TCChampDynamique& C, const std::string&) {
    ModificationFDPTICSurCaseValider(C);
  };
}

// Publishes the current generation to the page handlers through FGeneration for the length of this
// call. The guard resets it on every exit, exceptions included; the handlers test it for null
// because Generation belongs to the caller and dies after it.
void TFormChoixDateCerfaTVA::AfficherPages(TGenerationDeclarationTVA& Generation) {
  struct TFin {
    TGenerationDeclarationTVA*& G;
    ~TFin() { G = nullptr; }
  } fin{FGeneration};
  FGeneration = &Generation;
  // Forgets the refund box found for an earlier return; it is found again when the form's editing
  // window is shown.
  RubriqueRemb.clear();
  const std::string titre = "Déclaration TVA " + MaskEditDate->text().toStdString();
  const std::pair<TPrevisualisation*, const std::vector<TPageDeclarationTVA>*> apercus[] = {
      {FPrevisualisation.get(), &Generation.Pages.Formulaire},
      {FPrevisualisationRemb.get(), &Generation.Pages.Remboursement},
      {FPrevisualisationTIC.get(), &Generation.Pages.TIC}};
  for (const auto& [apercu, pages] : apercus) ListerPagesTVA(*apercu, *pages, titre);
  // A return without a form page to show.
  if (FPrevisualisation->ListeEtats().empty()) return;
  TRegroupTVA::DeclarerStructure();
  TFormPrev& m = FPrevisualisation->Moniteur();
  // Direct printing involves no click on the print button, so the check normally attached to that
  // button is called here, and a refusal cancels the printing.
  if (ImpressionAuto) {
    m.FenetreFDP = nullptr;
    if (!ControlerAvantImpression()) return;
    ImprimerPagesTVA(*FPrevisualisation);
  } else {
    // An automatic preview gets no editing window on any of the three documents, so it is for
    // reading only; otherwise each preview gets its own editor.
    m.FenetreFDP = PrevisualisationAuto ? nullptr : FModificationFDP.get();
    FPrevisualisationRemb->Moniteur().FenetreFDP = PrevisualisationAuto ? nullptr : FModificationFDPRemb.get();
    FPrevisualisationTIC->Moniteur().FenetreFDP = PrevisualisationAuto ? nullptr : FModificationFDPTIC.get();
    FPrevisualisation->Previsualiser();
  }
  // Links the return's row to the identifier held by the preview once it has been shown or
  // printed. Zero or less means there is none to record.
  if (FPrevisualisation->DaaID() > 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET CT_DAA_ID = %d WHERE CT_CODE = %d", FPrevisualisation->DaaID(),
                                              Generation.CodeDeclaration()));
}

// Fills the fields of the pages at display time. The two period dates come from the VAT period
// around the last day of the month; any other code is handed to the dossier's general field
// filler.
void TFormChoixDateCerfaTVA::PrevisualisationSurEvaluerDynas(TFormPrev&, TCChampDynamique& Champ) {
  if (FGeneration == nullptr) return;
  TDateTime debut = 0, fin = 0;
  CalculerPeriodeTVA(FGeneration->Contexte.DernierJourMois(), debut, fin);
  if (Champ.Code() == "DATE_DECL") {
    Champ.SetEnChaine(DateToStr(fin));
  } else if (Champ.Code() == "DATE_DEB_N") {
    Champ.SetEnChaine(DateToStr(debut));
  } else {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  }
}

void TFormChoixDateCerfaTVA::ModificationFDPSurAffilierRubriques(TCModification& Feuille) {
  // Finds the box that holds the refund amount and keeps its code in RubriqueRemb for
  // DemanderRemboursement. If several boxes match, the last one wins.
  std::string credit;
  LigneCerfaRemboursementCredit(credit, TypeTVA());
  // Every box of the page, those shown only included.
  for (int b = 1; b <= Feuille.FondDePage().NbComposants(); ++b) {
    TListeComposants& enfants = Feuille.FondDePage().LComposant(b)->ComposantsEnfants();
    for (int i = 1; i <= enfants.NbComposants(); ++i) {
      auto* r = dynamic_cast<TCRubrique*>(enfants.LComposant(i));
      if (r == nullptr || r->ChampDeFusion() != "TVA") continue;
      const std::string ref = r->CleDeFusion();
      // The empty test matters: without it, a VAT type with no credit line would match a box whose
      // merge key is empty.
      if ((!Trim(credit).empty() && ref == Trim(credit)) || ref == "G26") RubriqueRemb = r->Code();
    }
  }
}

// One modified box is enough, so the scan stops at the first; the marking is then requested at
// each refresh while that box remains modified.
void TFormChoixDateCerfaTVA::ModificationFDPSurRafraichissement(TCModification& Feuille) {
  TListeComposants& rubriques = Feuille.ListeRubriques();
  bool modifiee = false;
  for (int i = 1; i <= rubriques.NbComposants() && !modifiee; ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i))) modifiee = r->Modifie();
  if (modifiee) MarquerNeantTVA();
}

// Fermer is left as received when the amounts agree. When they differ, "yes" keeps the page open
// so that the refund button can be used, and any other answer lets it close.
void TFormChoixDateCerfaTVA::ModificationFDPSurFormClose(TCModification&, bool& Fermer) {
  if (FGeneration == nullptr || !RemboursementDifferentTVA(FGeneration->Contexte)) return;
  Fermer = KelMessageDlg::Afficher("Le 3519 comporte un montant de remboursement différent de la ligne 26 du cerfa "
                                   "3310CA3\r\nVoulez-vous rectifier en utilisant le bouton \"Remboursement de TVA\" ligne 26 ?",
                                   mtConfirmation, mbYesNo) != mrYes;
}

// "@LANCER" is searched for inside the text because it carries a file argument, while the other
// two instructions must match exactly. Anything else is ignored.
void TFormChoixDateCerfaTVA::ModificationFDPSurClickBoutons(const std::string& Instructions) {
  if (FGeneration == nullptr) return;
  if (Instructions.find("@LANCER") != std::string::npos) {
    LancerDocumentLie(Instructions);
  } else if (Instructions == "@TIC") {
    if (TypeAssujetti == TTypeTVAAssujetti::ttaUnique) {
      Avertir("L'accès à l'annexe 3310-TIC est impossible pour la déclaration de l'assujetti unique !");
      return;
    }
    if (!FPrevisualisationTIC->ListeEtats().empty()) FPrevisualisationTIC->Previsualiser();
  } else if (Instructions == "@REMBOURSEMENT") {
    DemanderRemboursement();
  }
}

// Works out which year's document to open, then passes the untouched instruction on with that
// year; the path built here serves only to test for existence. The caller must have checked that
// FGeneration is set.
void TFormChoixDateCerfaTVA::LancerDocumentLie(const std::string& Instructions) {
  if (!ExecuterActionChamp) return;
  const int32_t annee = FGeneration->Contexte.Annee;
  const std::string repertoire = ParametrageCommun().RepEtat;
  // Takes the text between the first parenthesis and the last character: "@LANCER(ABC)" has 12
  // characters with the parenthesis at index 7, so 12 - 7 - 2 = 3 characters give "ABC". Without a
  // parenthesis the name is empty.
  const size_t debut = Instructions.find('(');
  std::string fichier =
      debut == std::string::npos || Instructions.size() < debut + 2 ? std::string() : Instructions.substr(debut + 1, Instructions.size() - debut - 2);
  // Upper-casing first lets the two markers be found however they were typed. It also loses the
  // real case of the file name, hence the case-insensitive lookup further down.
  fichier = UpperCase(fichier);
  for (size_t p = fichier.find("$MILLESIME"); p != std::string::npos; p = fichier.find("$MILLESIME"))
    fichier.replace(p, 10, std::to_string(annee));
  for (size_t p = fichier.find("$REPETATS"); p != std::string::npos; p = fichier.find("$REPETATS"))
    fichier.replace(p, 9, repertoire);
  for (char& c : fichier)
    if (c == '\\') c = '/';
  int32_t millesime = annee;
  std::error_code ec;
  // Each missing item takes one year off: for 2024, a year folder that exists without the file
  // gives 2023, and with both missing 2022 is passed. The error_code overloads make an unreadable
  // path count as missing instead of throwing.
  if (!std::filesystem::is_directory(KELFichier::TrouverSansCasse(repertoire + "/" + std::to_string(annee)), ec)) --millesime;
  if (!std::filesystem::exists(KELFichier::TrouverSansCasse(fichier), ec)) --millesime;
  ExecuterActionChamp(*FModificationFDP, Instructions, millesime);
}

// Opens the refund request after carrying over the amount of the form's refund box. When no such
// box was found on the form, the request opens directly with no amount check.
void TFormChoixDateCerfaTVA::DemanderRemboursement() {
  const auto Montrer = [this] {
    if (!FPrevisualisationRemb->ListeEtats().empty()) FPrevisualisationRemb->Previsualiser();
  };
  if (RubriqueRemb.empty()) {
    Montrer();
    return;
  }
  // A subsidiary cannot ask for a refund, nor can the parent company on its own return; the
  // parent's group return can.
  if (GroupeTVAFiliale() || (GroupeTVAMere() && !DeclGroupe)) {
    Avertir("La demande de remboursement est impossible sur une société membre d'un groupe !");
    return;
  }
  // The amount the refund box shows on the page.
  double montant = 0;
  for (int b = 1; b <= FModificationFDP->Feuille().FondDePage().NbComposants(); ++b) {
    TListeComposants& enfants = FModificationFDP->Feuille().FondDePage().LComposant(b)->ComposantsEnfants();
    for (int i = 1; i <= enfants.NbComposants(); ++i)
      if (auto* r = dynamic_cast<TCRubrique*>(enfants.LComposant(i)); r && r->Code() == RubriqueRemb)
        montant = r->EnChaine().empty() ? 0 : r->EnDecimal();
  }
  // An empty box counts as zero, so a blank and a typed 0 are both refused.
  if (montant == 0) {
    Avertir("Le montant de la demande de remboursement n'est pas renseigné !");
    return;
  }
  // The amount, and the signatory for a return computed in this run, are written before the
  // request is displayed.
  if (FGeneration->Calculee()) CopierSignataireRemboursementTVA(FGeneration->Contexte);
  TRegroupTVA::EcrireTVA("3519_DDRBST", Currency::DepuisDouble(montant));
  Montrer();
}

// Turns a yes/no choice on the TIC page into a number on its twin reference: "TICPE2_N1_FOR" set
// to "OUI" puts 1 on "TICPE2_N1_FOP", and any other text puts 0. References outside the list are
// ignored.
void TFormChoixDateCerfaTVA::ModificationFDPTICSurCaseValider(TCChampDynamique& Champ) {
  static const char* const Choix[] = {"TICPE2_N_FOR",  "TICPE2_N1_FOR", "TICPE2_N2_FOR", "TICPE2_N3_FOR", "TICPE2_N4_FOR",
                                      "TICPE3_N_FOR",  "TICPE3_N1_FOR", "TICPE3_N2_FOR", "TICPE3_N3_FOR", "TICPE3_N4_FOR"};
  auto* r = dynamic_cast<TCRubrique*>(&Champ);
  if (r == nullptr) return;
  const std::string ref = r->CleDeFusion();
  bool choix = false;
  for (const char* c : Choix) choix = choix || ref == c;
  if (!choix) return;
  std::string cible = ref;
  // The search resumes after each replacement, so every "FOR" is replaced and the loop always
  // moves forward.
  for (size_t p = cible.find("FOR"); p != std::string::npos; p = cible.find("FOR", p + 3)) cible.replace(p, 3, "FOP");
  const std::string valeur = Champ.EnChaine() == "OUI" ? "1" : "0";
  TCModification& feuille = FModificationFDPTIC->Feuille();
  // When the twin box is on the page, its value is set there and flagged as modified; otherwise
  // the value is written directly through TRegroupTVA.
  if (TCChampDynamique* fop = feuille.ListeRubriques().Champ("TVA;" + cible)) {
    fop->SetEnChaine(valeur);
    if (auto* rf = dynamic_cast<TCRubrique*>(fop)) rf->SetModifie(true);
  } else {
    TRegroupTVA::EcrireTVA(cible, Currency::DepuisEntier(valeur == "1" ? 1 : 0));
  }
}

// Asks only when there are negative amounts, and anything but "yes" counts as a refusal.
bool TFormChoixDateCerfaTVA::ControlerMontantsNegatifs() {
  if (!MontantsNegatifsTVA()) return true;
  return KelMessageDlg::Afficher("Attention, ce document comporte des sommes négatives, êtes-vous sûr de vouloir continuer ?",
                                 mtConfirmation, mbYesNo) == mrYes;
}

// The return is marked as printed only after the user has accepted, so a cancelled print leaves no
// mark.
bool TFormChoixDateCerfaTVA::ControlerAvantImpression() {
  if (!ControlerMontantsNegatifs()) return false;
  if (FGeneration != nullptr) MarquerDeclarationEditeeTVA(FGeneration->Contexte);
  return true;
}

// Works in global screen coordinates, since the box is first converted from page to widget and
// then to screen. QRect's right and bottom are the last pixel inside, which explains the + 1 in
// the sums.
QPoint TFormChoixDateCerfaTVA::PositionACoteDeLaCase(TFormModificationFDP& Feuille, const TCRubrique& Boite, const QSize& Taille) {
  const QRect affiche = Feuille.RectAffiche(Boite.BoundsRect());
  const QRect boite(Feuille.Feuille().mapToGlobal(affiche.topLeft()), affiche.size());
  const QScreen* ecran = Feuille.Feuille().screen();
  const QRect surface = ecran != nullptr ? ecran->geometry() : QRect(0, 0, 0, 0);
  // Below the box's top, else ending at its bottom; right of the box, else left of it, never off the left edge.
  int haut = boite.top() + 16;
  // With a box from 900 to 919, a window 300 high and a screen 1080 high, 916 + 300 passes 1080,
  // so the top becomes 919 + 1 - 300 + 16 = 636.
  if (haut + Taille.height() > surface.bottom() + 1) haut = boite.bottom() + 1 - Taille.height() + 16;
  int gauche = boite.right() + 1 + 4;
  // For a box from 1500 to 1599, a window 400 wide and a screen 1920 wide, 1604 + 400 does not
  // fit, so the window goes to 1500 - 400 - 4 = 1096.
  if (gauche + Taille.width() > surface.right() + 1) gauche = std::max(0, boite.left() - Taille.width() - 4);
  return {gauche, haut};
}

// Opens what lies behind a box: the amount entry window for operation and deductible lines, or a
// list of entries for the others. Text boxes, boxes at level ntModif and single-taxpayer returns
// open nothing.
void TFormChoixDateCerfaTVA::ModificationFDPSurCaseDblClick(TCChampDynamique& Champ) {
  if (FGeneration == nullptr || TypeAssujetti == TTypeTVAAssujetti::ttaUnique || Champ.NiveauTab == ntModif) return;
  auto* r = dynamic_cast<TCRubrique*>(&Champ);
  if (r == nullptr) return;
  const std::string champ = r->ChampDeFusion();
  const std::string ref = r->CleDeFusion();
  if (champ == "TEXTE") return;
  TFormPrev& m = FPrevisualisation->Moniteur();
  // The current page's entry holds the file name before the first ";". An index outside the list
  // gives an empty name, and the page-specific exclusion then does not apply.
  const size_t n = static_cast<size_t>(m.NumeroEtat());
  const std::string page = n < m.ListeEtats.size() ? NomFichierSeul(m.ListeEtats[n].substr(0, m.ListeEtats[n].find(';'))) : "";
  if (champ == "TVA" && page == "3517SCA122.VRE" && SansDetail3517SCA122(ref)) return;
  const TTypeTVA type = FGeneration->Contexte.TypeTVA;
  std::string operations, deductibles;
  LignesCerfaOperations(operations, type);
  LignesCerfaTVADeductible(deductibles, type);
  // Operations are tested first, so a reference present in both lists is treated as collected.
  const int genre = ReferenceDansListe(ref, operations) ? 1 : ReferenceDansListe(ref, deductibles) ? 2 : 0;
  if (genre == 0) {
    // The list of entries needs figures computed by this run; a return that was merely reopened
    // gets a message instead.
    if (!FGeneration->Calculee()) {
      KelMessageDlg::Afficher("Le détail n'est pas disponible en intéraction !", mtInformation, mbOKSeul);
      return;
    }
    TFormDetailEcrTVA detail(this);
    detail.Reference = ref;
    detail.TVACode.clear();
    detail.ShowModal();
    return;
  }
  TFormModificationFDP& feuille = FModificationFDP->Feuille();
  TFormSaisieHT saisie(this);
  saisie.ColDed = genre == 1 ? TColDed::cdCollectee : TColDed::cdDeductible;
  saisie.Reference = ref;
  // The entries behind the box are known only when the return was computed by this run.
  saisie.BitBtnDetail->setEnabled(FGeneration->Calculee());
  saisie.move(PositionACoteDeLaCase(feuille, *r, saisie.frameGeometry().size()));
  saisie.ShowModal();
  // The total is copied back however the entry window was closed, and the box is flagged as
  // modified.
  r->SetEnChaine(CurrToStr(saisie.Total()));
  r->SetModifie(true);
  // Only the operation lines need VAT to be recomputed from the amounts before tax. The work is
  // attached before Executer runs it, and the page's own calculations follow for both kinds so
  // that they use the new values.
  if (genre == 1) {
    TAttente attente;
    attente.SetTitre("Patientez");
    attente.SetTexte("Décompte TVA à payer en cours...");
    attente.SurTraitement = [this, &feuille](TAttente*) { RecalculerTVADepuisHT(feuille); };
    attente.Executer();
  }
  feuille.LancerCalculs();
}

void TFormChoixDateCerfaTVA::RecalculerTVADepuisHT(TCModification& Feuille) {
  // The page's values go to TMP_REGROUP, the VAT boxes are computed there, and the page shows them back.
  Feuille.EnregistrerDonnees();
  // The boxes of the page that were not typed in may start again from 0.
  std::set<std::string> remises;
  // Collects the codes of the boxes whose level is not ntModif; the recalculation receives the set
  // by pointer, and boxes left out of it are the typed ones whose value must survive.
  for (int b = 1; b <= Feuille.FondDePage().NbComposants(); ++b) {
    TListeComposants& enfants = Feuille.FondDePage().LComposant(b)->ComposantsEnfants();
    for (int i = 1; i <= enfants.NbComposants(); ++i)
      if (auto* r = dynamic_cast<TCRubrique*>(enfants.LComposant(i)); r && r->NiveauTab != ntModif) remises.insert(r->Code());
  }
  // Must run after the page was saved, as it works from the stored values, and before the table is
  // read below. FGeneration must be set, which the double-click handler has checked.
  TRubriquesDeclarationTVA(FGeneration->Contexte).RecalculerTVADepuisHT(&remises);
  TKELTable table;
  table.SetDatabaseName(Feuille.Informations().Alias());
  table.SetTableName(Feuille.Informations().Table());
  // The key index is chosen before opening because FindKey below searches by merge key.
  table.SetIndexName("PrimaryKey");
  table.Open();
  TListeComposants& rubriques = Feuille.ListeRubriques();
  for (int i = 1; i <= rubriques.NbComposants(); ++i) {
    auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i));
    if (r == nullptr || (r->ChampDeFusion() != "HT" && r->ChampDeFusion() != "TVA")) continue;
    // A box without a row in the table keeps the value it shows.
    if (!table.FindKey({Variant(r->CleDeFusion())})) continue;
    const std::string valeur = table.FieldByName(r->ChampDeFusion()).AsString();
    // Only values that really changed are written and flagged, so untouched boxes do not become
    // modified through the round trip.
    if (valeur != r->EnChaine()) {
      r->SetEnChaine(valeur);
      r->SetModifie(true);
    }
  }
  table.Close();
}

}  // namespace kel
