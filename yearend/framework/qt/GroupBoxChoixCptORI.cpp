// The box of one setting account of the assistants (see GroupBoxChoixCptORI.h).
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

#include <QEvent>
#include <QGridLayout>
#include <QResizeEvent>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/CrochetsStyle.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

class TReglageCompteORI : public IReglageCompte {
public:
  explicit TReglageCompteORI(const TCompteParamORI& Reglage) : FCompte(Reglage) {}
  void Charger() override { FCompte.Charger(); }
  std::string Defaut() const override { return FCompte.LibelleDefaut(); }
  std::string Compte() const override { return FCompte.Compte; }
  bool Enregistrer(const std::string& Compte) override {
    FCompte.Compte = Compte;
    return FCompte.Enregistrer();
  }
  void RetablirDefaut() override { FCompte.RetablirDefaut(); }
  bool Choisir(std::string& Compte) override { return ChoisirCompteORI(FCompte.RequeteChoix(), Compte); }

private:
  TCompteParamORI FCompte;
};

TCompteParamORI Reglage(const std::string& Table, const std::string& Champ) {
  TCompteParamORI r;
  r.Table = Table;
  r.Colonne = Champ;
  return r;
}

}  // namespace

std::unique_ptr<TKELQuery> ChoisirLigneORI(const std::string& Alias, const std::string& Requete, const char* Titre,
                                           const char* Champ, const std::string& Selection, const TTitresColonnes& Titres) {
  return ChoisirLigneRequete(Alias, Requete, Champ,
                             {.Titre = Titre, .NomChamp = Titres.empty() ? std::string() : Titres.front().second,
                              .Depart = Selection, .Titres = Titres});
}

bool ChoisirCompteORI(const std::string& Requete, std::string& Compte) {
  const std::unique_ptr<TKELQuery> q = ChoisirLigneORI("DB_D_COMPTA", Requete, "Compte", "CPT_CODE", Compte,
                                                       {{"CPT_CODE", "Compte"}, {"CPT_LIB", "Intitulé"}});
  if (!q) return false;
  Compte = Trim(q->FieldByName("CPT_CODE").AsString());
  return true;
}

TGroupBoxChoixCptORI::TGroupBoxChoixCptORI(const std::string& Titre, const std::string& Table, const std::string& Champ,
                                           QWidget* Parent)
    : TGroupBoxChoixCptORI(Titre, Reglage(Table, Champ), Parent) {}

TGroupBoxChoixCptORI::TGroupBoxChoixCptORI(const std::string& Titre, const TCompteParamORI& Reglage, QWidget* Parent)
    : TGroupBoxCompteParametre(Titre, Reglage.Colonne, std::make_unique<TReglageCompteORI>(Reglage),
                               [](const std::function<void()>& Action) { ExecuterActionAvertie(Action); }, Parent) {
  // The label sits beside the "..." button and takes what width is left, without widening the box.
  if (auto* l = qobject_cast<QGridLayout*>(layout())) {
    l->removeWidget(LabelLibelle);
    l->addWidget(LabelLibelle, 1, 3);
    l->setColumnStretch(3, 1);
  }
  LabelLibelle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The account edit in bold, 121 wide; each key typed in it shows the label of what it holds.
  QFont gras = EditCompte->font();
  gras.setBold(true);
  EditCompte->setFont(gras);
  EditCompte->setFixedWidth(121);
  connect(EditCompte, &QLineEdit::textEdited, this, [this] { AfficherLibelle(); });
  resize(384, 77);
}

void TGroupBoxChoixCptORI::changeEvent(QEvent* Event) {
  TGroupBoxCompteParametre::changeEvent(Event);
  if (Event->type() == QEvent::EnabledChange) ColorerEditCompte();
}

void TGroupBoxChoixCptORI::resizeEvent(QResizeEvent* Event) {
  TGroupBoxCompteParametre::resizeEvent(Event);
  LabelLibelle->setVisible(Event->size().width() > 300);
}

// The colours of an edit of the window colour in the style in force, as the style hooks give them, so that
// both agree while a theme is on.
void TGroupBoxChoixCptORI::ColorerEditCompte() {
  TControleCrochet c;
  c.Actif = isEnabled();
  c.NomClasse = "TEditCompte";
  const TCouleursCrochet r = CouleursCrochetEdit(c);
  QPalette p = EditCompte->palette();
  p.setColor(QPalette::All, QPalette::Base, CouleurQt(ColorToRGB(r.Fond)));
  p.setColor(QPalette::All, QPalette::Text, CouleurQt(ColorToRGB(r.Texte)));
  EditCompte->setPalette(p);
}

}  // namespace kel
