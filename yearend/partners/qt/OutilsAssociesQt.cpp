// What the partners' windows share (see OutilsAssociesQt.h).
#include "yearend/partners/qt/OutilsAssociesQt.h"

#include <memory>

#include "data/KELBdd.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel::associesqt {

double ReelEdit(const QLineEdit* Edit) {
  double d = 0;
  const std::string t = Trim(Texte(Edit));
  if (t.empty()) return 0;
  if (!TryStrToFloat(t, d)) TryStrToFloat(StringReplace(t, ".", ",", rfReplaceAll), d);
  return d;
}

QString Montant(double Valeur, int Decimales) { return QString::fromStdString(FloatToStrFixe(Valeur, Decimales)); }

bool ChoisirLigne(const std::string& Alias, const std::string& Requete, const char* Champ, std::string& Code, std::string* Libelle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  choix.NomChamp = Champ;
  choix.Majuscule = ecUpperCase;
  if (!choix.Executer()) return false;
  Code = q->FieldByName(Champ).AsString();
  if (Libelle != nullptr) *Libelle = q->FieldByName("EDI_LIB").AsString();
  return true;
}

}  // namespace kel::associesqt
