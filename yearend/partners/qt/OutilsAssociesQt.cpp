// What the partners' windows share (see OutilsAssociesQt.h).
#include "yearend/partners/qt/OutilsAssociesQt.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::associesqt {

// With Chiffres the edit takes whole numbers from 0 to 9999, so at most four digits matter even if
// Longueur is larger. The validator belongs to the edit and goes with it.
QLineEdit* Edit(QWidget* Parent, const char* Nom, int Longueur, bool Chiffres) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setMaxLength(Longueur);
  if (Chiffres) e->setValidator(new QIntValidator(0, 9999, e));
  return e;
}

// The three tables run in parallel: index i gives a button its name, its text and its move. The
// returned layout has no parent yet; the caller must insert it in the window's.
QHBoxLayout* Navigateur(QWidget* Fenetre, std::array<QPushButton*, 4>& Boutons, std::function<void(TDBNavigator::TBouton)> Deplacer) {
  static const char* const Noms[] = {"BtnPremier", "BtnPrecedent", "BtnSuivant", "BtnDernier"};
  static const char* const Textes[] = {"|<", "<", ">", ">|"};
  static const TDBNavigator::TBouton Sens[] = {TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext, TDBNavigator::nbLast};
  auto* l = new QHBoxLayout;
  for (size_t i = 0; i < 4; ++i) {
    Boutons[i] = Bouton(Fenetre, Noms[i], Textes[i]);
    // Deplacer is copied into each slot because the parameter is gone when a button is clicked;
    // Sens is static, so it can still be read then.
    QObject::connect(Boutons[i], &QPushButton::clicked, Fenetre, [Deplacer, i] { ExecuterActionFenetre([&] { Deplacer(Sens[i]); }); });
    l->addWidget(Boutons[i]);
  }
  return l;
}

// Boutons holds the addresses of seven button variables, filled in a fixed order: first, prior,
// next, last, then add, search and delete. Only the four navigation buttons are in the returned
// layout; the caller places the other three.
QHBoxLayout* BoutonsFiche(QWidget* Fenetre, const std::array<QPushButton**, 7>& Boutons,
                          std::function<void(TDBNavigator::TBouton)> Deplacer, const std::function<void()>& Ajouter,
                          const std::function<void()>& Chercher, const std::function<void()>& Supprimer) {
  std::array<QPushButton*, 4> navigateur{};
  QHBoxLayout* l = Navigateur(Fenetre, navigateur, std::move(Deplacer));
  for (size_t i = 0; i < navigateur.size(); ++i) *Boutons[i] = navigateur[i];
  const std::function<void()>* actions[] = {&Ajouter, &Chercher, &Supprimer};
  static const char* const Noms[] = {"BitBtnAjouter", "BitBtnChercher", "BitBtnSupprimer"};
  static const char* const Textes[] = {"&Ajouter...", "&Chercher...", "&Supprimer..."};
  for (size_t i = 0; i < 3; ++i) {
    QPushButton* b = Bouton(Fenetre, Noms[i], Textes[i]);
    // The action is copied into the slot, since the references received may be to temporaries that
    // end with the call.
    QObject::connect(b, &QPushButton::clicked, Fenetre, [Action = *actions[i]] { ExecuterActionFenetre(Action); });
    *Boutons[4 + i] = b;
  }
  return l;
}

// The country row takes a layout instead of an edit, such as the one RangeePays builds from a
// label and two buttons.
void LignesAdresse(QFormLayout* Forme, QLineEdit* Numero, QLineEdit* Voie, QLineEdit* Complement, QLineEdit* CodePostal,
                   const char* LibelleVille, QLineEdit* Ville, const char* LibellePays, QLayout* Pays) {
  Forme->addRow(QString::fromUtf8("Numéro"), Numero);
  Forme->addRow("Voie", Voie);
  Forme->addRow(QString::fromUtf8("Complément"), Complement);
  Forme->addRow("Code postal", CodePostal);
  Forme->addRow(LibelleVille, Ville);
  Forme->addRow(LibellePays, Pays);
}

// The choice goes into local variables first, so a cancelled dialog leaves both the code and the
// label as they were and the two never disagree.
void ChoisirPaysFiche(std::string& Code, QLabel* Libelle) {
  std::string code, libelle;
  if (!ChoisirPays(code, libelle)) return;
  Code = code;
  Libelle->setText(QString::fromStdString(libelle));
}

void ChoisirTitreFiche(bool Morale, QLineEdit* Edit, QLabel* Libelle) {
  std::string code, libelle;
  if (!ChoisirTitre(Morale, code, libelle)) return;
  Edit->setText(QString::fromStdString(code));
  Libelle->setText(QString::fromStdString(libelle));
}

// Champ should be one of the fields in Titres: its title there becomes NomChamp, which otherwise
// keeps its default.
bool ChercherFiche(TDataSource& Source, const char* Champ, const TTitresColonnes& Titres) {
  TChoixEnreg choix;
  choix.DataSource = &Source;
  choix.Titre = "Sélection";
  choix.ChampRech = Champ;
  choix.TitresColonnes = Titres;
  choix.SeulesColonnesTitrees = true;
  for (const auto& [champ, titre] : Titres)
    if (champ == Champ) choix.NomChamp = titre;
  return choix.Executer();
}

// Returns false when there is nothing to delete or the user does not confirm. True covers both a
// deleted record and an abandoned insertion.
bool SupprimerFiche(TKELTable& Table, bool Vide, const char* ColonneCle, const std::function<void(int32_t Code)>& Supprimer) {
  if (Vide) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return false;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return false;
  // A record being inserted is not stored yet, so cancelling it is enough and Supprimer is not
  // called.
  if (Table.State() == dsInsert) {
    Table.Cancel();
  } else {
    // The key is read while the table is still on the record, before the edit is cancelled. A null
    // key is passed on as 0.
    const int32_t code = Table.FieldByName(ColonneCle).IsNull() ? 0 : Table.FieldByName(ColonneCle).AsInteger();
    if (Table.State() == dsEdit) Table.Cancel();
    Supprimer(code);
    // Supprimer receives only the code, not the table, so the table is read again to lose the
    // deleted row.
    Table.Refresh();
  }
  return true;
}

// Each button's id in the group is its index, so checkedId() gives 0, 1 or 2, and -1 while none is
// ticked. Object names add the index to Nom: "Choix" gives "Choix0" to "Choix2". Texts beyond the
// third are ignored; with fewer, the remaining pointers are left untouched.
QButtonGroup* Choix3(QWidget* Parent, std::array<QRadioButton*, 3>& Boutons, const char* Nom, std::initializer_list<const char*> Textes) {
  auto* groupe = new QButtonGroup(Parent);
  size_t i = 0;
  for (const char* t : Textes) {
    if (i >= Boutons.size()) break;
    Boutons[i] = new QRadioButton(QString::fromUtf8(t), Parent);
    Boutons[i]->setObjectName(QString(Nom) + QString::number(static_cast<int>(i)));
    groupe->addButton(Boutons[i], static_cast<int>(i));
    ++i;
  }
  return groupe;
}

// An empty edit counts as 0. The text is tried as typed, then with points turned into commas, so
// "12.5" gets a second chance as "12,5".
double ReelEdit(const QLineEdit* Edit) {
  double d = 0;
  const std::string t = Trim(Texte(Edit));
  if (t.empty()) return 0;
  if (!TryStrToFloat(t, d)) TryStrToFloat(StringReplace(t, ".", ",", rfReplaceAll), d);
  return d;
}

// With two decimals and Negatif, the pattern accepts "-12,50" and "12.5" but refuses "12,505".
// Every part is optional, so an empty edit is also accepted, which ReelEdit reads as 0.
void EditNombre(QLineEdit* Edit, int Decimales, bool Negatif) {
  const QRegularExpression motif(QString("%1[0-9]*([.,][0-9]{0,%2})?").arg(Negatif ? "-?" : "").arg(Decimales));
  // Called again to change the decimals: the edit's own validator takes the new pattern.
  if (auto* v = qobject_cast<QRegularExpressionValidator*>(const_cast<QValidator*>(Edit->validator())); v && v->parent() == Edit) {
    if (v->regularExpression() != motif) v->setRegularExpression(motif);
    return;
  }
  // The edit is made the validator's parent, which is how a later call recognises the validator as
  // its own to modify.
  Edit->setValidator(new QRegularExpressionValidator(motif, Edit));
}

QString Montant(double Valeur, int Decimales) { return QString::fromStdString(FloatToStrFixe(Valeur, Decimales)); }

// Requete must return the column Champ, and EDI_LIB too when Libelle is given. The query is
// declared before the source and the dialog, so it is destroyed after both.
bool ChoisirLigne(const std::string& Alias, const std::string& Requete, const char* Champ, std::string& Code, std::string* Libelle,
                  const char* TitreLibelle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  choix.ChampRech = Champ;
  choix.TitresColonnes = {{"EDI_CODE", "Code"}, {"EDI_LIB", TitreLibelle}, {"CPT_CODE", "N° compte"}, {"CPT_LIB", "Libellé"}};
  // The search field's title is looked up in the list above: "EDI_CODE" gives "Code".
  for (const auto& [champ, titre] : choix.TitresColonnes)
    if (champ == Champ) choix.NomChamp = titre;
  choix.Majuscule = ecUpperCase;
  if (!choix.Executer()) return false;
  // The dialog leaves the query on the chosen row, so the values are read from it directly; on a
  // cancelled choice Code and Libelle are not touched.
  Code = q->FieldByName(Champ).AsString();
  if (Libelle != nullptr) *Libelle = q->FieldByName("EDI_LIB").AsString();
  return true;
}

bool ChoisirPays(std::string& Code, std::string& Libelle) {
  return ChoisirLigne("DB_C_COMMUN", "SELECT EDI_CODE, EDI_LIB FROM EDI_PAYS ORDER BY EDI_CODE", "EDI_CODE", Code, &Libelle);
}

// Morale selects the table, EDI_TFJ when true and EDI_TITRE when false; both are read from
// DB_C_PLAQVR, while the countries come from DB_C_COMMUN.
bool ChoisirTitre(bool Morale, std::string& Code, std::string& Libelle) {
  return ChoisirLigne("DB_C_PLAQVR", std::string("SELECT EDI_CODE, EDI_LIB FROM ") + (Morale ? "EDI_TFJ" : "EDI_TITRE") + " ORDER BY EDI_CODE",
                      "EDI_CODE", Code, &Libelle);
}

// Here and in the help texts below, the accents and typographic quotes must reach fromUtf8 as
// UTF-8 bytes, so the file has to keep that encoding.
QString AideCompteDividende() {
  return QString::fromUtf8("Le numéro de compte renseigné est utilisé dans l’écriture de l’DAZ « Affectation du "
                                           "résultat » pour le montant de dividende distribué.");
}

QString AideCompteCourant() {
  return QString::fromUtf8("Le numéro de compte renseigné est utilisé pour faire le lien entre l'associé et son écriture d'inventaire d'intérêt de "
      "compte courant. Ecriture recherchée dans un journal d'inventaire, sur le compte renseigné, pour un montant au crédit, à "
      "la même date que celle indiquée sur la distribution dans la zone \"Date de paiement ICC\". Ce numéro de compte n'est pas "
      "utilisé pour une comptabilisation d'écriture. La reprise des \"ICC calculé\" se fait au moment de la récupération des "
      "associés, sur la fenêtre \"Distribution des dividendes.\"");
}

QString AideSoldeMoyen() {
  return QString::fromUtf8("Le numéro de compte renseigné est utilisé dans l’écriture de l’DAZ « Affectation du "
                                           "résultat » pour le montant de dividende distribué.");
}

QString AideSocietesEtrangeres() {
  return QString::fromUtf8("Concerne la retenue à la source sur les bénéfices réalisés en France par les sociétés "
                                      "étrangères et distribués à des non-résidents (cadre 5 de l'imprimé 2777 version complète).");
}

QString AideSsi() {
  return QString::fromUtf8("Sélection optionnelle de la qualité \"Assujetti\" et \"Ayant droit\", en vue de permettre un pré-remplissage de la "
      "colonne \"SSI calculé\" du montant des revenus à déclarer. \nLe nom de l'associé prend alors une couleur différente des "
      "autres afin de l'identifier.\nLa colonne \"SSI saisi\" reste toujours accessible, indépendamment du choix fait \"Non "
      "assujetti\" \"Assujetti\" \"Ayant droit\".");
}

QString AideRegimeEuropeen() {
  return QString::fromUtf8("Personnes affiliées à un régime de sécurité sociale d'un autre État membre de l'Union européenne, de l'Espace économique "
      "européen ou de la Suisse (jurisprudence de Ruyter, CJUE 26 février 2015).\nA compter de 2019 exonération de CSG et de "
      "CRDS, seul le prélèvement de solidarité reste dû.");
}

// The stretch of 1 gives the label the spare width, while the two buttons keep their own size at
// the right.
QHBoxLayout* RangeePays(QLabel* Libelle, QPushButton* Choix, QPushButton* Aucun) {
  auto* l = new QHBoxLayout;
  l->addWidget(Libelle, 1);
  l->addWidget(Choix);
  l->addWidget(Aucun);
  return l;
}

}  // namespace kel::associesqt
