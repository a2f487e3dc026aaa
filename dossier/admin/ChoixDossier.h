// The open firm's dossiers as the firm dossier chooser lists them: the query (code, name made of title,
// name and first name, and the columns the filter reads) on the commons' DOSSIER table of one firm, the
// record filter (dossiers with an exit date hidden unless all are asked for; with "contient", only the names
// holding the search text, case ignored), the sort column chosen by a title click, the search that locates
// the first row whose sort column starts with the text, and the choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kel {

class TKELQuery;

class TChoixDossierCabinet {
public:
  enum TColonneTri { ctCode, ctNom };

  explicit TChoixDossierCabinet(std::string CodeCabinet);
  ~TChoixDossierCabinet();

  // The four lines of the query: columns, table, the firm's condition (its code a quoted literal), the sort.
  std::vector<std::string> LignesSQL() const;
  // The name column's expression: TRIM(CONCAT(DOS_TITRE," ",DOS_RS," ",DOS_PRENOM)), a missing part empty.
  static std::string ExpressionNom();

  // Runs the query again with the filter as it now stands, on its first row.
  void Rafraichir();
  TKELQuery& Requete() const { return *FRequete; }

  bool AfficherTous = false;
  bool Contient = false;
  // The search edit's text; with Contient the filter reads it in lower case.
  std::string Recherche;

  // A title click: the sort column changes (its line replaced), the search is emptied, the query reopened.
  void Trier(TColonneTri Colonne);
  TColonneTri ColonneTri() const { return FTri; }
  // The search edit's length for the sort column: 10 for the code, 30 for the name.
  int LongueurRecherche() const { return FTri == ctCode ? 10 : 30; }
  // Without Contient: moves to the first row whose sort column starts with the text (case ignored); false
  // when none does (the row is left where it was).
  bool Localiser(const std::string& Texte);

  // The chosen dossier's code, empty when the list is empty (then the caller warns with MessageAucunDossier
  // and cancels).
  std::string DossierChoisi() const;
  static constexpr const char* MessageAucunDossier = "Aucun dossier pour le cabinet selectionné !";

private:
  std::string FCodeCabinet;
  TColonneTri FTri = ctCode;
  std::unique_ptr<TKELQuery> FRequete;
};

}  // namespace kel
