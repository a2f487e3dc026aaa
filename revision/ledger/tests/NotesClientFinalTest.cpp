// The client note of an account on a small dossier, on the stores of each program: read, stored, updated in
// place for another collaborator's note, deleted when blanked, nothing run without change; the print's choice of
// accounts and the notes it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/ledger/NotesClientFinal.h"

namespace kel {
namespace {

class NotesClientFinal : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "NOTES_COMPTE"}) Sql(std::string("DELETE FROM ") + t);
    for (const char* c : {"CDURAND|C|Durand", "CMARTIN|C|Martin", "FDUPONT|F|Dupont", "FPETIT|F|Petit", "512000|G|Banque"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)",
                 std::string(c).substr(0, std::string(c).find('|')), std::string(c).substr(std::string(c).find('|') + 1, 1),
                 std::string(c).substr(std::string(c).rfind('|') + 1)));
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Note(int Code, const char* Compte, int Type, const char* Exe, const char* Texte, const char* Col = "AUTRE") {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (%d, \"%s\", %d, %s, \"%s\", \"%s\")",
               Code, Compte, Type, Exe, Texte, Col));
  }
  struct TRangee {
    int Nombre = 0;
    std::string Texte, Col;
    TDateTime Date = 0;
  };
  static TRangee Rangees(const std::string& Compte) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT NC_NOTE, NC_COL, NC_DATE FROM NOTES_COMPTE WHERE NC_TYP = 2 AND CPT_CODE = \"" + Compte + "\"");
    TRangee r;
    for (; !q->Eof(); q->Next(), ++r.Nombre) {
      r.Texte = q->FieldByName("NC_NOTE").AsString();
      r.Col = q->FieldByName("NC_COL").AsString();
      r.Date = q->FieldByName("NC_DATE").IsNull() ? 0 : q->FieldByName("NC_DATE").AsDateTime();
    }
    return r;
  }
};

// Added, then updated in place, then blanked (deleted); an unchanged memo runs nothing and answers false; the
// notes of other kinds and exercises stay.
TEST_P(NotesClientFinal, EnregistrementDeLaNote) {
  Note(1, "CDURAND", 0, "0", "Note du compte");
  Note(2, "CDURAND", 2, "10", "Note client N+1");
  TNoteClientFinalLue lue = LireNoteClientFinal("CDURAND");
  EXPECT_FALSE(lue.Presente);
  bool presente = lue.Presente;
  std::string entree = lue.Texte;
  EXPECT_FALSE(EnregistrerNoteClientFinal("CDURAND", presente, entree, ""));
  ASSERT_TRUE(EnregistrerNoteClientFinal("CDURAND", presente, entree, "A relancer\r\nen janvier"));
  EXPECT_TRUE(presente);
  EXPECT_EQ(entree, "A relancer\r\nen janvier");
  lue = LireNoteClientFinal("CDURAND");
  EXPECT_TRUE(lue.Presente);
  EXPECT_EQ(lue.Texte, "A relancer\r\nen janvier");
  EXPECT_EQ(Rangees("CDURAND").Nombre, 2);
  EXPECT_FALSE(EnregistrerNoteClientFinal("CDURAND", presente, entree, "A relancer\r\nen janvier"));
  EXPECT_TRUE(EnregistrerNoteClientFinal("CDURAND", presente, entree, "Vu"));
  EXPECT_EQ(LireNoteClientFinal("CDURAND").Texte, "Vu");
  EXPECT_EQ(Rangees("CDURAND").Nombre, 2);
  // Blanks delete the note of N only.
  EXPECT_TRUE(EnregistrerNoteClientFinal("CDURAND", presente, entree, "  \r\n "));
  EXPECT_FALSE(presente);
  EXPECT_FALSE(LireNoteClientFinal("CDURAND").Presente);
  const TRangee r = Rangees("CDURAND");
  EXPECT_EQ(r.Nombre, 1);
  EXPECT_EQ(r.Texte, "Note client N+1");
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT NC_CODE FROM NOTES_COMPTE WHERE NC_TYP = 0"), 1);
}

// Another collaborator's note, stored without exercise, is read as the note of N and updated in place with the
// current collaborator and today.
TEST_P(NotesClientFinal, NoteDUnAutreCollaborateurMiseAJourSurPlace) {
  Note(7, "FDUPONT", 2, "NULL", "Ancienne");
  TNoteClientFinalLue lue = LireNoteClientFinal("FDUPONT");
  ASSERT_TRUE(lue.Presente);
  EXPECT_EQ(lue.Texte, "Ancienne");
  EXPECT_TRUE(EnregistrerNoteClientFinal("FDUPONT", lue.Presente, lue.Texte, "Nouvelle"));
  const TRangee r = Rangees("FDUPONT");
  EXPECT_EQ(r.Nombre, 1);
  EXPECT_EQ(r.Texte, "Nouvelle");
  EXPECT_EQ(r.Col, CodeCollaborateur());
  EXPECT_EQ(r.Date, std::floor(Now()));
}

// The condition of the choice: ranges and lists by kind, a start after its end refused, an empty supplier list
// matching nothing, no kind ticked refused; the print reads only non-empty notes of N, by category then account.
TEST_P(NotesClientFinal, ChoixDesComptesEtNotesEditees) {
  Note(1, "CDURAND", 2, "0", "Client Durand");
  Note(2, "CMARTIN", 2, "0", "");
  Note(3, "FDUPONT", 2, "0", "Fournisseur Dupont");
  Note(4, "FPETIT", 2, "0", "Fournisseur Petit");
  Note(5, "512000", 2, "0", "Banque");
  Note(6, "512000", 0, "0", "Note de compte");
  Note(7, "CMARTIN", 2, "1", "Martin N-1");

  TSelectionNotesClient s = {ChoixNotesClientParDefaut(gncClients), ChoixNotesClientParDefaut(gncFournisseurs),
                             ChoixNotesClientParDefaut(gncGeneraux)};
  int genre = 0;
  EXPECT_EQ(RefusSelectionNotesClient(s, genre), "");
  const auto comptes = [](const std::string& Filtre) {
    std::vector<std::string> c;
    for (const TLigneNoteClient& l : LireNotesClientAEditer(Filtre)) c.push_back(l.Categorie + ":" + l.Compte + ":" + l.Note);
    return c;
  };
  EXPECT_EQ(comptes(FiltreCompteNotesClient(s)),
            (std::vector<std::string>{"C:CDURAND:Client Durand", "F:FDUPONT:Fournisseur Dupont", "F:FPETIT:Fournisseur Petit",
                                      "G:512000:Banque"}));
  EXPECT_EQ(comptes(""), comptes(FiltreCompteNotesClient(s)));

  s[gncFournisseurs].Liste = true;
  EXPECT_EQ(comptes(FiltreCompteNotesClient(s)), (std::vector<std::string>{"C:CDURAND:Client Durand", "G:512000:Banque"}));
  s[gncFournisseurs].Comptes = {"FPETIT", "X\" OR \"1\" = \"1"};
  s[gncClients].Coche = false;
  s[gncGeneraux].Coche = false;
  EXPECT_EQ(comptes(FiltreCompteNotesClient(s)), (std::vector<std::string>{"F:FPETIT:Fournisseur Petit"}));

  s[gncGeneraux].Coche = true;
  s[gncGeneraux].Debut = "A";
  EXPECT_EQ(RefusSelectionNotesClient(s, genre), "Le compte général début est supérieur au compte général fin !");
  EXPECT_EQ(genre, gncGeneraux);
  s[gncGeneraux].Liste = true;  // the range of a "Liste" kind is not checked
  EXPECT_EQ(RefusSelectionNotesClient(s, genre), "");
  s[gncClients].Coche = true;
  s[gncClients].Debut = "D";
  s[gncClients].Fin = "C";
  EXPECT_EQ(RefusSelectionNotesClient(s, genre), "Le compte client début est supérieur au compte client fin !");
  EXPECT_EQ(genre, gncClients);
  for (TChoixNotesClient& c : s) c.Coche = false;
  EXPECT_EQ(RefusSelectionNotesClient(s, genre), "Aucun compte sélectionné !");
  EXPECT_EQ(FiltreCompteNotesClient(s), "");
}

KEL_INSTANCIER_MAGASINS(NotesClientFinal);

}  // namespace
}  // namespace kel
