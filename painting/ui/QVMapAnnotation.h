/*
 * Holds one coordinate and its title for a map to show as a pin; both are set at construction and
 * only read afterwards, through the MapAnnotation overrides, so a new place needs a new object.
 */
#pragma once

#include "painting/ui/MapView.h"

#include <memory>
#include <string>

// The pin of a place the user searched for.
class QVMapAnnotation : public MapAnnotation {
public:
    static std::shared_ptr<QVMapAnnotation> initWithCoordinate(MapCoordinate coordinate, std::string title)
    {
        return std::make_shared<QVMapAnnotation>(coordinate, std::move(title));
    }
    QVMapAnnotation(MapCoordinate coordinate, std::string title)
        : m_coordinate(coordinate)
        , m_title(std::move(title))
    {
    }

    std::string title() const override { return m_title; }
    MapCoordinate coordinate() const override { return m_coordinate; }

private:
    MapCoordinate m_coordinate;
    std::string m_title;
};
