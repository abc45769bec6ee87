#pragma once
// What the lists of the guests staying in the hotel share: the in-house
// list with the notes (TResidance_Rep), the housekeeping list (TResidance_Rep3), the guests
// present on a date (TResidance_Rep2) and the breakfast list (TBreakfast).
// All count real rooms only.
#include "reports/ReportWindow.h"

// The two in-house lists: a title click runs their own select, nationality
// and agency ordered by their identifiers.
class ResidenceList : public ReportWindow {
    Q_OBJECT
  public:
    ReportStatement statement() const override;
    ReportStatement titleStatement() const override;

  protected:
    ResidenceList(Session& session, QWidget* owner, ReportConfig config, QString select,
                  QString titleSelect);

  private:
    QString select_, titleSelect_;
};

namespace InHouseLists {

// An in-house list's configuration: preview, and the show button's caption,
// title order and show log row.
ReportConfig Config(const char* name, const char* caption, const char* show,
                    ReportConfig::Order order, ReportLog showLog);
// The configuration of the two in-house lists: their title order map.
ReportConfig ResidenceConfig(const char* name, const char* caption, const char* show);

}  // namespace InHouseLists
