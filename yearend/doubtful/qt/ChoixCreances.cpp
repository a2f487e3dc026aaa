// The selection list of the doubtful-debts windows (see ChoixCreances.h).
#include "yearend/doubtful/qt/ChoixCreances.h"

#include "ui/qt/ChoixEnreg.h"

namespace kel {

// The source and the dialog last for this call only, while the rows remain the caller's, whose
// cursor carries the choice back.
bool ChoisirCreances(TMemTable& Donnees, const char* NomChamp, const char* ChampRech, bool Tiers, const TTitresColonnes& Titres) {
  TDataSource source;
  source.SetDataSet(&Donnees);
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  choix.NomChamp = NomChamp;
  choix.ChampRech = ChampRech;
  choix.TitresColonnes = Titres;
  // Without Tiers these three settings keep the defaults of TChoixEnreg.
  if (Tiers) {
    choix.Majuscule = ecUpperCase;
    choix.NbCar = 30;
    choix.TitreGrille = true;
  }
  return choix.Executer();
}

}  // namespace kel
